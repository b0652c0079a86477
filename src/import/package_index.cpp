/*
 * Turns the package's content types and relationships into lookups by part name, relationship id
 * and role. Parser callbacks fill keyed lists, and the role lookups search those lists in document
 * order. Content types must be read first, then the package relationships, then the well-known
 * parts, because each step uses what the one before it stored. Later calls of
 * ReadDocumentRelationships change the current part's folder and relationships but leave the
 * well-known names as they were. An optional part that is absent shows up as an empty name or a
 * null pointer; a package without content types or a main document fails the import.
 */
#include "import/package_index.h"

#include <algorithm>
#include <utility>

#include "base/error.h"
#include "base/location.h"
#include "base/numeric.h"
#include "base/zip/zip_package.h"

namespace qn {

// How a well-known part is found: by a relationship of either type, else by the content type of an Override.
struct PackageIndex::Locator {
    // Selects both the relationship list to search and how its target is read: a package target is
    // used as written, a main document target is resolved against that document's folder.
    enum class Source { package, mainDocument };

    WellKnownPart role;
    Source source;
    ContentKind kind;
    RelationshipType transitional_type;
    RelationshipType strict_type;
};

namespace {

constexpr std::u16string_view kContentTypesName = u"[Content_Types].xml";
constexpr std::u16string_view kRelationshipsFolder = u"_rels/";

// Other names of a kind: the registered names of the metafiles, and a misspelling of a JPEG's by some producers.
constexpr std::pair<std::u16string_view, ContentKind> kContentKindAliases[] = {
    {u"image/emf", ContentKind::emf},
    {u"image/jpg", ContentKind::jpeg},
    {u"image/wmf", ContentKind::wmf},
};

// The three names of a bitmap are one kind to the readers.
std::optional<ContentKind> ParseContentKind(AttrValue value) {
    // Aliases are tried before the vocabulary, so image/jpg ends up as the same kind as a JPEG's
    // regular name.
    const auto alias =
        std::ranges::find(kContentKindAliases, value.Text(), &std::pair<std::u16string_view, ContentKind>::first);
    if (alias != std::end(kContentKindAliases)) return alias->second;
    const auto kind = value.ParseEnum<ContentKind>();
    // An unknown type passes through as an empty optional, and ReadContentType then drops the
    // entry.
    return kind == ContentKind::bmp || kind == ContentKind::xMsBmp ? ContentKind::xBmp : kind;
}

// A mode that is not recognised becomes neither internal nor external, so PartTargetOf rejects it.
// A relationship without the attribute does not come here and keeps the default, internal.
RelationshipEntry::Mode ParseTargetMode(AttrValue value) {
    const auto mode = value.ParseEnum<ST_TargetMode>();
    if (!mode) return RelationshipEntry::Mode::other;
    return *mode == ST_TargetMode::External ? RelationshipEntry::Mode::external : RelationshipEntry::Mode::internal;
}

// Dot segments can only be removed from a name that begins at the root.
std::u16string Rooted(std::u16string_view name) {
    // "word/document.xml" becomes "/word/document.xml"; a name that already has its slash is
    // unchanged, and an empty one becomes "/".
    return (name.starts_with(u'/') ? u"" : u"/") + std::u16string(name);
}

// Separators are searched for along with the dot, so a dot in a folder name does not count:
// "media/image1.png" gives "png", but "a.b/image" gives nothing.
std::u16string_view ExtensionOf(std::u16string_view name) {
    const std::size_t last = name.find_last_of(u"./:\\");
    return last != std::u16string_view::npos && name[last] == u'.' ? name.substr(last + 1) : u"";
}

// The target of the first relationship of that type, when it names a part.
std::u16string_view PartTargetOf(const std::vector<RelationshipEntry>& relationships, RelationshipType type) {
    // Only the first match counts: if it is external, the result is empty even when a later one of
    // the same type is internal. The view points into the list, so it must be used before the list
    // changes.
    const auto found = std::ranges::find(relationships, type, &RelationshipEntry::type);
    return found != relationships.end() && found->IsInternal() ? std::u16string_view(found->target) : u"";
}

// The Strict type is also tried when a Transitional relationship exists but is external or has an
// empty target.
std::u16string_view PartTargetOf(const std::vector<RelationshipEntry>& relationships, RelationshipType transitional,
                                 RelationshipType strict) {
    const std::u16string_view target = PartTargetOf(relationships, transitional);
    return target.empty() ? PartTargetOf(relationships, strict) : target;
}

}  // namespace

// A repeated key still adds an entry but leaves the index alone. After two entries with the key
// "rId1", positions holds 0 for it; the second is out of reach of Find, yet a search by kind or
// type can still meet it.
template <class Entry>
void PackageIndex::KeyedList<Entry>::Add(std::u16string key, Entry entry) {
    entries.push_back(std::move(entry));
    positions.try_emplace(std::move(key), entries.size() - 1);
}

// The pointer leads into the vector, so a later Add may invalidate it.
template <class Entry>
const Entry* PackageIndex::KeyedList<Entry>::Find(std::u16string_view key) const {
    const auto found = positions.find(key);
    return found != positions.end() ? &entries[found->second] : nullptr;
}

Bytes InflateXmlPart(const Part& part) {
    std::optional<Bytes> bytes = part.GetDataArray();
    if (!bytes) ThrowFilterError(ResultCode::unreadable);
    return std::move(*bytes);
}

void PackageIndex::ReadContentTypes() {
    const Part* part = FindPart(kContentTypesName);
    Require(part != nullptr, ResultCode::badInput);
    parser_.Parse(ImportPhase::part, InflateXmlPart(*part), Bind<&PackageIndex::OnTypesRoot>(this));
}

// Another root element is no error here: the lists just stay empty, and the search for the main
// document has to rely on relationships.
void PackageIndex::OnTypesRoot() {
    if (parser_.NameIn(Namespace::contentTypes) == Element::Types) {
        parser_.Descend(Bind<&PackageIndex::OnContentTypesChild>(this));
    }
}

void PackageIndex::OnContentTypesChild() {
    switch (parser_.NameIn(Namespace::contentTypes)) {
    case Element::Default: ReadContentType(Attribute::Extension, defaults_); break;
    case Element::Override: ReadContentType(Attribute::PartName, overrides_); break;
    default: break;
    }
}

void PackageIndex::ReadContentType(Attribute key_name, KeyedList<ContentTypeEntry>& list) {
    std::u16string key;
    std::optional<ContentKind> kind;
    for (AttributeIterator& attributes = parser_.Attributes(); attributes.NextAttribute();) {
        const Attribute name = attributes.NameIn(Namespace::contentTypes);
        if (name == key_name) key = attributes.Value().Text();
        if (name == Attribute::ContentType) kind = ParseContentKind(attributes.Value());
    }
    // An Override with an unknown type is left out, so GetPartContentType falls back to the
    // Default for that part's extension. For repeated keys, the first entry that gets past this
    // test wins.
    if (kind && !key.empty()) list.Add(key, {key, *kind});
}

// A package may give its relationship parts another extension than "rels".
void PackageIndex::ReadPackageRelationships() {
    const auto part_with = [this](const std::u16string& suffix) {
        return FindPart(std::u16string(kRelationshipsFolder) + suffix);
    };
    // The usual name is "_rels/.rels". If it is absent and the first Default of the relationships
    // kind has the extension "xrel", "_rels/.xrel" is tried. The suffix changes only if that part
    // exists, and it then holds for the relationship parts of documents too.
    if (!part_with(relationships_suffix_)) {
        const ContentTypeEntry* entry = FirstOfKind(defaults_, ContentKind::relationships);
        if (entry && part_with(u'.' + entry->key)) relationships_suffix_ = u'.' + entry->key;
    }
    package_relationships_ = ReadRelationships(part_with(relationships_suffix_));
}

void PackageIndex::ReadDocumentRelationships(std::u16string_view part_name) {
    const std::u16string name = Rooted(part_name);
    // Rooted guarantees a slash, so rfind always succeeds. For "word/document.xml" the folder is
    // "/word/" and the relationship part is "/word/_rels/document.xml.rels".
    const std::size_t file_name = name.rfind(u'/') + 1;
    document_folder_ = name.substr(0, file_name);
    document_relationships_ = ReadRelationships(FindPart(document_folder_ + std::u16string(kRelationshipsFolder) +
                                                         name.substr(file_name) + relationships_suffix_));
}

// The callbacks collect into parsed_relationships_, and the exchange empties it so that the next
// part starts afresh. A null part gives an empty list, which means a part without relationships.
PackageIndex::KeyedList<RelationshipEntry> PackageIndex::ReadRelationships(const Part* part) {
    if (part) {
        parser_.Parse(ImportPhase::part, InflateXmlPart(*part), Bind<&PackageIndex::OnRelationshipsRoot>(this));
    }
    return std::exchange(parsed_relationships_, {});
}

void PackageIndex::OnRelationshipsRoot() {
    if (parser_.NameIn(Namespace::relationships) == Element::Relationships) {
        parser_.Descend(Bind<&PackageIndex::OnRelationship>(this));
    }
}

void PackageIndex::OnRelationship() {
    if (parser_.NameIn(Namespace::relationships) != Element::Relationship) return;

    std::u16string id;
    std::optional<RelationshipType> type;
    RelationshipEntry entry;
    for (AttributeIterator& attributes = parser_.Attributes(); attributes.NextAttribute();) {
        switch (attributes.NameIn(Namespace::relationships)) {
        case Attribute::Id: id = attributes.Value().Text(); break;
        case Attribute::Type: type = attributes.Value().ParseEnum<RelationshipType>(); break;
        case Attribute::Target: entry.target = attributes.Value().Text(); break;
        case Attribute::TargetMode: entry.mode = ParseTargetMode(attributes.Value()); break;
        default: break;
        }
    }
    // Without an id or a known type the relationship is skipped silently. One with an empty target
    // is kept: its id can still be found, but PartTargetOf treats it as naming no part.
    if (!type || id.empty()) return;

    entry.type = *type;
    // Some producers write this for a target that has gone missing.
    if (entry.target == u"NULL" || entry.target == u"null") entry.target.clear();
    parsed_relationships_.Add(std::move(id), std::move(entry));
}

void PackageIndex::ResolveWellKnownParts() {
    using enum Locator::Source;
    using Kind = ContentKind;
    using Role = WellKnownPart;
    using Type = RelationshipType;
    // The main document is not in the table, because its relationships must be loaded before most
    // of these rows can be located. Core properties have one type for both forms, so it is given
    // twice.
    static constexpr auto kLocators = std::to_array<Locator>({
        {Role::styles, mainDocument, Kind::styles, Type::styles, Type::strictStyles},
        {Role::theme, mainDocument, Kind::theme, Type::theme, Type::strictTheme},
        {Role::settings, mainDocument, Kind::settings, Type::settings, Type::strictSettings},
        {Role::fontTable, mainDocument, Kind::fontTable, Type::fontTable, Type::strictFontTable},
        {Role::numbering, mainDocument, Kind::numbering, Type::numbering, Type::strictNumbering},
        {Role::coreProperties, package, Kind::coreProperties, Type::coreProperties, Type::coreProperties},
        {Role::extendedProperties, package, Kind::extendedProperties, Type::extendedProperties,
         Type::strictExtendedProperties},
    });

    const std::u16string main_document = LocateMainDocument();
    well_known_names_[ToUnderlying(Role::mainDocument)] = main_document;
    ReadDocumentRelationships(main_document);
    for (const Locator& locator : kLocators) well_known_names_[ToUnderlying(locator.role)] = Locate(locator);
}

// For this part alone, a content type counts for more than a relationship.
std::u16string PackageIndex::LocateMainDocument() const {
    // The order of kinds is the priority: an Override for a document wins over one for a template,
    // even if the template's comes first in the package.
    for (const ContentKind kind : {ContentKind::document, ContentKind::template_, ContentKind::macroEnabledTemplate}) {
        if (const ContentTypeEntry* entry = FirstOfKind(overrides_, kind)) return entry->key;
    }
    const std::u16string_view target = PartTargetOf(package_relationships_.entries, RelationshipType::officeDocument,
                                                    RelationshipType::strictOfficeDocument);
    Require(!target.empty(), ResultCode::badInput);
    return RemoveDotSegments(Rooted(target));
}

// An empty result means that the role has no part. A target found by relationship is returned
// without checking that the archive has such a member, so the content type is consulted only when
// no usable target exists.
std::u16string PackageIndex::Locate(const Locator& locator) const {
    const bool from_package = locator.source == Locator::Source::package;
    const auto& relationships = from_package ? package_relationships_ : document_relationships_;
    const std::u16string_view target =
        PartTargetOf(relationships.entries, locator.transitional_type, locator.strict_type);
    if (!target.empty()) return from_package ? std::u16string(target) : ResolvePartPath(target);

    const ContentTypeEntry* entry = FirstOfKind(overrides_, locator.kind);
    return entry ? entry->key : u"";
}

const PackageIndex::ContentTypeEntry* PackageIndex::FirstOfKind(const KeyedList<ContentTypeEntry>& list,
                                                                ContentKind kind) {
    const auto found = std::ranges::find(list.entries, kind, &ContentTypeEntry::kind);
    return found != list.entries.end() ? &*found : nullptr;
}

// The pointer is good until ReadDocumentRelationships replaces the list for another part.
const RelationshipEntry* PackageIndex::FindDocumentRelationship(std::u16string_view id) const {
    return document_relationships_.Find(id);
}

std::u16string PackageIndex::ResolvePartPath(std::u16string_view target) const {
    // An empty target must stay empty, or it would turn into the name of the folder. In the folder
    // "/word/", "../media/a.png" becomes "/media/a.png", while a target that starts with a slash
    // is returned as written.
    if (target.empty() || target.starts_with(u'/')) return std::u16string(target);
    return RemoveDotSegments(document_folder_ + std::u16string(target));
}

std::optional<ContentKind> PackageIndex::GetPartContentType(std::u16string_view part_name) const {
    const ContentTypeEntry* entry = overrides_.Find(part_name);
    // Override names normally begin with a slash, so "word/styles.xml" is looked up again as
    // "/word/styles.xml" before its extension decides.
    if (!entry) entry = overrides_.Find(Rooted(part_name));
    if (!entry) entry = defaults_.Find(ExtensionOf(part_name));
    if (!entry) return std::nullopt;
    return entry->kind;
}

const Part* PackageIndex::FindPart(std::u16string_view part_name) const {
    // Roles that were not located are stored as empty names, and this test turns them into null.
    return part_name.empty() ? nullptr : package_.GetPart(part_name);
}

const Part* PackageIndex::FindPart(WellKnownPart role) const {
    return FindPart(well_known_names_[ToUnderlying(role)]);
}

// When the part is absent, root is never called, so whatever the caller's handler would fill keeps
// its earlier values.
void PackageIndex::ParsePart(WellKnownPart role, ElementHandler root) {
    Require(role != WellKnownPart::mainDocument);
    if (const Part* part = FindPart(role)) parser_.Parse(ImportPhase::part, InflateXmlPart(*part), root);
}

}  // namespace qn
