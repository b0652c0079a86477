/*
 * Builds Word packages in memory from fragments of XML and passes them to QN_Import as a host
 * would. A Docx only collects parts, content types and relationships under their member names
 * while its chained methods run. Build then generates the members that tie the parts together,
 * applies the forced members, rewrites the XML if strict was asked for, and zips it all. TryImport
 * copies such a package to global memory, calls the import and takes the document out of the
 * handle that comes back, which the ImportBytes functions reduce to the bytes alone.
 */
#include "support/docx.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "base/global_mem.h"
#include "base/vocabulary/names.h"
#include "base/zip/zip_package.h"

namespace qn::test {
namespace {

template <class... Pieces>
std::string Join(const Pieces&... pieces) {
    std::string text;
    (text.append(pieces), ...);
    return text;
}

std::string Declare(std::string_view prefix, Namespace space) {
    // An empty prefix declares the default namespace. The leading space lets declarations follow
    // an element name or each other directly.
    return Join(" xmlns", prefix.empty() ? "" : ":", prefix, "=\"", UriOf(space), "\"");
}

// Nothing is escaped, so the content must be finished XML, and the attributes must bring their own
// leading space.
std::string Wrap(std::string_view name, std::string_view content, std::string_view attributes = "") {
    return Join("<", name, attributes, ">", content, "</", name, ">");
}

std::string WrapUnlessEmpty(std::string_view name, std::string_view content) {
    return content.empty() ? "" : Wrap(name, content);
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // Goes on behind the inserted text, so that a replacement which contains the searched text is
    // not replaced again. The searched text must not be empty, as that is found everywhere.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

void MakeStrict(std::string& xml) {
    // Has to come first: the loop below changes the namespace at the start of this type, after
    // which the whole type would no longer be found.
    ReplaceAll(xml, ValueName(RelationshipType::extendedProperties),
               ValueName(RelationshipType::strictExtendedProperties));
    // Every other relationship type begins with the namespace of r.
    for (const Namespace strict : {Namespace::strictW, Namespace::strictR, Namespace::strictWp, Namespace::strictA,
                                   Namespace::strictPic, Namespace::strictExtendedProperties}) {
        ReplaceAll(xml, UriOf(ToTransitional(strict)), UriOf(strict));
    }
}

}  // namespace

// The root element of each Word part gets this whole set, so that fragments in tests can use these
// prefixes without declaring them.
std::string NamespaceDeclarations() {
    std::string declarations = Declare("wps", Namespace::wps) + Declare("wpg", Namespace::wpg);
    for (const Namespace space :
         {Namespace::w, Namespace::r, Namespace::wp, Namespace::a, Namespace::pic, Namespace::mc, Namespace::w14,
          Namespace::w15, Namespace::v, Namespace::o, Namespace::w10, Namespace::qn19}) {
        declarations += Declare(PrefixOf(space), space);
    }
    return declarations;
}

std::string TextRun(std::string_view text, std::string_view properties) {
    return Wrap("w:r", WrapUnlessEmpty("w:rPr", properties) + Wrap("w:t", text));
}

std::string Paragraph(std::string_view text, std::string_view properties) {
    // Without text the paragraph has no run at all, rather than an empty one.
    return Wrap("w:p", WrapUnlessEmpty("w:pPr", properties) + (text.empty() ? "" : TextRun(text)));
}

std::string Repeat(std::string_view text, std::size_t count) {
    std::string repeated;
    for (std::size_t i = 0; i < count; ++i) repeated += text;
    return repeated;
}

// The smallest package: a main part and the package relationship that leads to it. That
// relationship stays valid when Document replaces the part later.
Docx::Docx(std::string_view body) {
    Document(Wrap("w:body", body));
    AddRelationship("_rels/.rels", "main", RelationshipType::officeDocument, "word/document.xml");
}

Docx& Docx::Document(std::string_view content) {
    // Overwrites the whole part, so the content has to bring its own w:body.
    AddPart("word/document.xml", ContentKind::document, Wrap("w:document", content, NamespaceDeclarations()));
    return *this;
}

Docx& Docx::Styles(std::string_view content) {
    return WordPart("w:styles", RelationshipType::styles, ContentKind::styles, "styles", content);
}

Docx& Docx::Numbering(std::string_view content) {
    return WordPart("w:numbering", RelationshipType::numbering, ContentKind::numbering, "numbering", content);
}

Docx& Docx::Settings(std::string_view content) {
    return WordPart("w:settings", RelationshipType::settings, ContentKind::settings, "settings", content);
}

Docx& Docx::FontTable(std::string_view content) {
    return WordPart("w:fonts", RelationshipType::fontTable, ContentKind::fontTable, "fontTable", content);
}

Docx& Docx::Theme(std::string_view content) {
    return WordPart("a:theme", RelationshipType::theme, ContentKind::theme, "theme", content);
}

// The id serves as both relationship id and file name: h1 gives word/h1.xml, which the document
// refers to as h1.
Docx& Docx::Header(std::string_view id, std::string_view content) {
    return WordPart("w:hdr", RelationshipType::header, ContentKind::header, id, content);
}

Docx& Docx::Footer(std::string_view id, std::string_view content) {
    return WordPart("w:ftr", RelationshipType::footer, ContentKind::footer, id, content);
}

Docx& Docx::CoreProperties(std::string_view content) {
    AddPart("docProps/core.xml", ContentKind::coreProperties,
            Wrap("cp:coreProperties", content, Declare("cp", Namespace::cp) + Declare("dc", Namespace::dc)));
    // Document properties belong to the package and not to the main part, so the relationship goes
    // to the top-level member.
    AddRelationship("_rels/.rels", "core", RelationshipType::coreProperties, "docProps/core.xml");
    return *this;
}

Docx& Docx::AppProperties(std::string_view content) {
    AddPart("docProps/app.xml", ContentKind::extendedProperties,
            Wrap("Properties", content, Declare("", Namespace::extendedProperties)));
    AddRelationship("_rels/.rels", "app", RelationshipType::extendedProperties, "docProps/app.xml");
    return *this;
}

Docx& Docx::Related(std::string_view id, RelationshipType type, std::string_view target, ContentKind kind,
                    std::string_view bytes, std::string_view source) {
    // The target is relative to the word folder, and the source is the file name of the part that
    // refers to it: document.xml gives word/_rels/document.xml.rels.
    AddPart(Join("word/", target), kind, bytes);
    AddRelationship(Join("word/_rels/", source, ".rels"), id, type, target);
    return *this;
}

Docx& Docx::External(std::string_view id, RelationshipType type, std::string_view target, std::string_view source) {
    // The target lies outside the package, so no part is added for it.
    AddRelationship(Join("word/_rels/", source, ".rels"), id, type, target, R"( TargetMode="External")");
    return *this;
}

Docx& Docx::Member(std::string_view name, std::string_view bytes) {
    // Kept apart from the parts and applied late in Build, so it can replace generated members
    // too, such as the list of content types. It gets no content type of its own.
    forced_members_[std::string(name)] = bytes;
    return *this;
}

Docx& Docx::Without(std::string_view name) {
    // An empty optional marks the member for removal. The content type and relationships of a
    // removed part stay, so the package still refers to it.
    forced_members_[std::string(name)] = std::nullopt;
    return *this;
}

Docx& Docx::Strict() {
    strict_ = true;
    return *this;
}

Docx& Docx::WordPart(std::string_view root, RelationshipType type, ContentKind kind, std::string_view id,
                     std::string_view content) {
    return Related(id, type, Join(id, ".xml"), kind, Wrap(root, content, NamespaceDeclarations()));
}

void Docx::AddPart(const std::string& name, ContentKind kind, std::string_view bytes) {
    parts_[name] = bytes;
    kinds_[name] = kind;
}

void Docx::AddRelationship(const std::string& part, std::string_view id, RelationshipType type, std::string_view target,
                           std::string_view more) {
    // Appends, whereas AddPart overwrites, so adding the same id twice to one member leaves both
    // entries there.
    relationships_[part] +=
        Join("<Relationship Id=\"", id, "\" Type=\"", ValueName(type), "\" Target=\"", target, "\"", more, "/>");
}

Bytes Docx::Build() const {
    // Works on a copy, so that one Docx can be built repeatedly and changed in between.
    std::map<std::string, std::string> members = parts_;
    for (const auto& [name, content] : relationships_) {
        members[name] = Wrap("Relationships", content, Declare("", Namespace::relationships));
    }
    std::string overrides;
    for (const auto& [name, kind] : kinds_) {
        // Part names begin with a slash here, while the member names in the zip file have none.
        overrides += Join("<Override PartName=\"/", name, "\" ContentType=\"", ValueName(kind), "\"/>");
    }
    members["[Content_Types].xml"] = Wrap("Types", overrides, Declare("", Namespace::contentTypes));
    for (const auto& [name, bytes] : forced_members_) {
        if (bytes) {
            members[name] = *bytes;
        } else {
            members.erase(name);
        }
    }

    ZipPackage package;
    for (auto& [name, bytes] : members) {
        // Comes after the forced members, so their text is rewritten as well.
        if (strict_) MakeStrict(bytes);
        EXPECT_TRUE(package.AddPart(name, BytesOfElements(bytes)));
    }
    CGlobalMem image = package.SaveToGlobal();
    return {image.View().begin(), image.View().end()};
}

HostParamRecord HostParams(std::uint32_t flags) {
    // Zeroes the whole record first, so only fields with another starting value are set below.
    HostParamRecord params{};
    params.version = QN_HOST_VERSION;
    params.page_color = QN_NO_COLOR;
    params.margin_left = params.margin_top = params.margin_right = params.margin_bottom = -1;
    params.flags = flags;
    return params;
}

ImportResult TryImport(ByteView package, HostParamRecord* params) {
    const CGlobalMem input = CGlobalMem::CopyOf(package);
    const auto locks = platform::GlobalLockCount(input.Handle());
    std::uint64_t cell = QN_HOST_VERSION;
    ImportResult result{.code = QN_Import(input.Handle(), QN_NO_FILE, nullptr, &cell, params, nullptr)};
    // The import has to give back each lock it takes on the input, also when it fails.
    EXPECT_EQ(platform::GlobalLockCount(input.Handle()), locks);
    // The cell goes in with the host version and must come back as the document's handle, or as
    // zero after a failure.
    EXPECT_EQ(cell != 0, result.code == QN_OK);

    if (result.code == QN_OK) {
        const auto handle = std::bit_cast<QN_GlobalHandle>(cell);
        AppendBytes(result.document, CGlobalMem::Borrow(handle).View());
        // The caller owns the returned block; its bytes have been copied by now.
        platform::FreeGlobal(handle);
    }
    return result;
}

Bytes ImportBytes(const Docx& docx, HostParamRecord* params) {
    ImportResult result = TryImport(docx.Build(), params);
    // Ends the test with the code, instead of letting it go on with an empty document.
    if (result.code != QN_OK) throw std::runtime_error("the import failed with " + std::to_string(result.code));
    // A member of a local object is not moved on return by itself, so without this the bytes would
    // be copied.
    return std::move(result.document);
}

Bytes ImportBytes(const Docx& docx, std::uint32_t host_flags) {
    // This record is gone after the call; a test that needs it afterwards passes its own to the
    // other overload.
    HostParamRecord params = HostParams(host_flags);
    return ImportBytes(docx, &params);
}

}  // namespace qn::test
