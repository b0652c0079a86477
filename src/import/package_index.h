#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "base/text.h"
#include "base/vocabulary/package_types.h"
#include "import/parser.h"

namespace qn {

class Part;
class ZipPackage;

// The parts that the import reads by their role.
enum class WellKnownPart : std::uint8_t {
    mainDocument,
    styles,
    theme,
    settings,
    fontTable,
    coreProperties,
    extendedProperties,
    numbering,
};

struct RelationshipEntry {
    enum class Mode : std::uint8_t { external, internal, other };

    RelationshipType type{};  // as written: Strict or Transitional
    std::u16string target;    // as written
    Mode mode = Mode::internal;

    bool IsInternal() const { return mode == Mode::internal; }
    bool IsExternal() const { return mode == Mode::external; }
};

// The catalogue of the package being imported: content types, relationships and the well-known parts.
class PackageIndex {
public:
    PackageIndex(const ZipPackage& package, Parser& parser) : package_(package), parser_(parser) {}

    // The archive itself, for what looks at all of its members.
    const ZipPackage& Archive() const { return package_; }

    void ReadContentTypes();
    void ReadPackageRelationships();
    void ResolveWellKnownParts();

    // Makes `part_name` the current part: the main document at first, later each header and footer.
    void ReadDocumentRelationships(std::u16string_view part_name);

    // The current part's relationship of that id, or null.
    const RelationshipEntry* FindDocumentRelationship(std::u16string_view id) const;

    // The part name that a relationship target of the current part means.
    std::u16string ResolvePartPath(std::u16string_view target) const;

    // Nothing when the package gives the part no content type that the filter knows.
    std::optional<ContentKind> GetPartContentType(std::u16string_view part_name) const;

    // Null when the package has no such member.
    const Part* FindPart(std::u16string_view part_name) const;
    const Part* FindPart(WellKnownPart role) const;

    // Parses the part when there is one. A member that cannot be inflated fails the import. Not for the main document,
    // which the story loader reads in two passes.
    void ParsePart(WellKnownPart role, ElementHandler root);

private:
    static constexpr std::size_t kWellKnownPartCount = static_cast<std::size_t>(WellKnownPart::numbering) + 1;

    struct ContentTypeEntry {
        std::u16string key;  // a part name or an extension
        ContentKind kind{};
    };

    // Entries in document order, with an index by key in which the first entry of a key wins.
    template <class Entry>
    struct KeyedList {
        std::vector<Entry> entries;
        TextMap<std::size_t> positions;

        void Add(std::u16string key, Entry entry);
        const Entry* Find(std::u16string_view key) const;
    };

    struct Locator;

    void OnTypesRoot();
    void OnContentTypesChild();
    void ReadContentType(Attribute key_name, KeyedList<ContentTypeEntry>& list);
    void OnRelationshipsRoot();
    void OnRelationship();

    KeyedList<RelationshipEntry> ReadRelationships(const Part* part);
    std::u16string LocateMainDocument() const;
    std::u16string Locate(const Locator& locator) const;
    static const ContentTypeEntry* FirstOfKind(const KeyedList<ContentTypeEntry>& list, ContentKind kind);

    const ZipPackage& package_;
    Parser& parser_;

    KeyedList<ContentTypeEntry> overrides_;
    KeyedList<ContentTypeEntry> defaults_;
    std::u16string relationships_suffix_ = u".rels";
    KeyedList<RelationshipEntry> parsed_relationships_;
    KeyedList<RelationshipEntry> package_relationships_;
    KeyedList<RelationshipEntry> document_relationships_;
    std::u16string document_folder_;
    std::array<std::u16string, kWellKnownPartCount> well_known_names_;
};

// The bytes of an XML member. One that is damaged, or whose stream ends short of its size, fails the import with
// ResultCode::unreadable.
Bytes InflateXmlPart(const Part& part);

}  // namespace qn
