#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "base/vocabulary/package_types.h"
#include "base/xml/node.h"
#include "export/package/part_name.h"

namespace qn {

enum class RelationshipId : std::uint32_t { none = 0 };

// The ids of one package: they rise from 1, so that a package does not depend on what was written before it.
class RelationshipIds {
public:
    RelationshipId Next() { return RelationshipId{++last_}; }

private:
    std::uint32_t last_ = 0;
};

// "rId00001".
std::u16string MakeRId(RelationshipId id);

struct CFRelationship {
    RelationshipId id = RelationshipId::none;
    RelationshipType type = RelationshipType::officeDocument;
    std::u16string target;  // a part's full name, or an outside location
    bool external = false;
};

// The relationships of one part or of the package, in the order added. Adding an id that the list has already
// changes nothing, so an object that a part shows twice is related once.
class CFRelationships {
public:
    RelationshipId Add(RelationshipType type, const CFPartName& target, RelationshipId id);
    // A relationship to a file path or URL outside the package.
    RelationshipId AddExternal(RelationshipType type, std::u16string_view location, RelationshipId id);

    bool IsEmpty() const { return list_.empty(); }

    // Fills the root of the relationships part of `source`.
    void Write(CXmlNode root, const CFPartName& source) const;

private:
    RelationshipId Append(CFRelationship relationship);

    std::vector<CFRelationship> list_;
    std::unordered_set<RelationshipId> ids_;
};

}  // namespace qn
