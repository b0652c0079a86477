#pragma once

#include <optional>
#include <string>

#include "hostdoc/frames/frame.h"
#include "import/attributes.h"

namespace qn {

// "cx" and "cy", or "x" and "y", in EMU. Nothing unless both are there and valid.
std::optional<Point> ReadExtentPair(AttributeIterator& attributes);
std::optional<Point> ReadOffsetPair(AttributeIterator& attributes);

Point ToTwips(Point emu);

// A value that is no boolean counts as true.
inline bool IsOn(AttrValue value) {
    return value.ParseBoolean().value_or(true);
}

struct ObjectLocks {
    bool no_move = false;
    bool no_resize = false;
};

ObjectLocks ReadLocks(AttributeIterator& attributes);

// The r:id; empty when there is none.
std::u16string ReadRelationshipId(AttributeIterator& attributes);

inline bool IsRelationshipId(const AttributeIterator& attributes) {
    return attributes.NameIn(Namespace::r) == Attribute::id;
}

}  // namespace qn
