/*
 * Builds the parts of a package and puts them into a ZIP. OpenPackage must come first, since
 * DocumentPart is the front of parts_ and CreatePart hangs the document's relationships on it.
 * Each part is then completed by Flush, SetData or SetLastingData, and Write goes last, when all
 * names, kinds and relationships are known.
 */
#include "export/package/package.h"

#include <algorithm>
#include <utility>

#include "base/text.h"
#include "base/xml/tree.h"
#include "base/zip/zip_package.h"
#include "export/package/content_types.h"

namespace qn {
namespace {

struct WellKnownPart {
    ContentKind kind = ContentKind::xml;
    RelationshipType type = RelationshipType::officeDocument;
    bool related_from_package = false;
};

constexpr WellKnownPart kWellKnownParts[] = {
    {ContentKind::coreProperties, RelationshipType::coreProperties, true},
    {ContentKind::extendedProperties, RelationshipType::extendedProperties, true},
    {ContentKind::fontTable, RelationshipType::fontTable},
    {ContentKind::footer, RelationshipType::footer},
    {ContentKind::header, RelationshipType::header},
    {ContentKind::numbering, RelationshipType::numbering},
    {ContentKind::settings, RelationshipType::settings},
    {ContentKind::styles, RelationshipType::styles},
};

// An empty set writes no part. Otherwise a temporary part is flushed at once and never enters
// parts_, so it gets no override and no relationships of its own.
void WriteRelationshipsPart(ZipPackage& zip, const CFRelationships& relationships, const CFPartName& source) {
    if (relationships.IsEmpty()) return;
    CFPackagePart part(zip, source.RelationshipsPart(), ContentKind::relationships);
    relationships.Write(part.CreateRootElement(Namespace::relationships, Element::Relationships), source);
    part.Flush();
}

}  // namespace

struct CFPackagePart::XmlContent {
    XmlContent(std::string_view member_name, Namespace ns, Element root, std::span<const Namespace> declared)
        : compressor(member_name),
          tree([this](std::string_view markup) { compressor.Write(markup); }, ns, root, declared) {}

    // Declared before the tree, whose callback writes into it: members are built in this order and
    // destroyed in reverse.
    PartCompressor compressor;
    XmlTree tree;
};

CFPackagePart::CFPackagePart(ZipPackage& zip, CFPartName name, ContentKind kind)
    : zip_(zip), name_(std::move(name)), kind_(kind) {}

// Defined here because destroying the unique_ptr needs the complete XmlContent.
CFPackagePart::~CFPackagePart() = default;

CXmlNode CFPackagePart::CreateRootElement(Namespace ns, Element name, std::span<const Namespace> declared) {
    xml_ = std::make_unique<XmlContent>(ToUtf8(name_.FullName()), ns, name, declared);
    return xml_->tree.Root();
}

// The tree has to finish first, as its markup goes through the compressor that is finished next.
// The reset then frees both, so nodes of this part must not be used afterwards. CreateRootElement
// must have run before.
void CFPackagePart::Flush() {
    xml_->tree.Finish();
    Require(zip_.AddPart(xml_->compressor.Finish()));
    xml_.reset();
    complete_ = true;
}

void CFPackagePart::SetData(ByteView data) {
    Require(zip_.AddPart(ToUtf8(name_.FullName()), data));
    complete_ = true;
}

void CFPackagePart::SetLastingData(ByteView data) {
    Require(zip_.AddLastingPart(ToUtf8(name_.FullName()), data));
    complete_ = true;
}

void CFPackage::OpenPackage() {
    relationships_.Add(RelationshipType::officeDocument, AddPart(u"/word/document.xml", ContentKind::document).Name(),
                       NextRelationshipId());
}

CFPackagePart& CFPackage::AddPart(std::u16string name, ContentKind kind) {
    return parts_.emplace_back(zip_, CFPartName(std::move(name)), kind);
}

CFPackage::RelatedPart CFPackage::CreatePart(std::u16string name, ContentKind kind) {
    const auto known = std::ranges::find(kWellKnownParts, kind, &WellKnownPart::kind);
    // Checked before AddPart, so a kind outside the table leaves no part behind.
    Require(known != std::end(kWellKnownParts));
    CFPackagePart& part = AddPart(std::move(name), kind);
    CFRelationships& source = known->related_from_package ? relationships_ : DocumentPart().Relationships();
    return {part, source.Add(known->type, part.Name(), NextRelationshipId())};
}

void CFPackage::Write() {
    CFPackagePart types(zip_, CFPartName(u"/[Content_Types].xml"), ContentKind::xml);
    WriteContentTypes(types.CreateRootElement(Namespace::contentTypes, Element::Types), parts_);
    types.Flush();

    WriteRelationshipsPart(zip_, relationships_, CFPartName());
    for (CFPackagePart& part : parts_) {
        // A part that was added but not completed would be named in the content types yet be
        // absent from the archive.
        Require(part.IsComplete());
        WriteRelationshipsPart(zip_, part.Relationships(), part.Name());
    }
}

}  // namespace qn
