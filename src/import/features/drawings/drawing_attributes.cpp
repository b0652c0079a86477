#include "import/features/drawings/drawing_attributes.h"

#include "base/units.h"

namespace qn {
namespace {

std::optional<Point> ReadPair(AttributeIterator& attributes, Attribute x_name, Attribute y_name,
                              std::optional<std::int64_t> (AttrValue::*parse)() const) {
    std::optional<std::int64_t> x;
    std::optional<std::int64_t> y;
    while (attributes.NextAttribute()) {
        if (attributes.Name() == x_name) x = (attributes.Value().*parse)();
        if (attributes.Name() == y_name) y = (attributes.Value().*parse)();
    }
    if (!x || !y) return std::nullopt;
    return Point{*x, *y};
}

}  // namespace

std::optional<Point> ReadExtentPair(AttributeIterator& attributes) {
    return ReadPair(attributes, Attribute::cx, Attribute::cy, &AttrValue::ParseEmu);
}

std::optional<Point> ReadOffsetPair(AttributeIterator& attributes) {
    return ReadPair(attributes, Attribute::x, Attribute::y, &AttrValue::ParseCoordinate);
}

Point ToTwips(Point emu) {
    return {EmuToTwips(emu.x), EmuToTwips(emu.y)};
}

ObjectLocks ReadLocks(AttributeIterator& attributes) {
    ObjectLocks locks;
    while (attributes.NextAttribute()) {
        if (attributes.Name() == Attribute::noMove) locks.no_move = IsOn(attributes.Value());
        if (attributes.Name() == Attribute::noResize) locks.no_resize = IsOn(attributes.Value());
    }
    return locks;
}

std::u16string ReadRelationshipId(AttributeIterator& attributes) {
    while (attributes.NextAttribute()) {
        if (IsRelationshipId(attributes)) return std::u16string(attributes.Value().Text());
    }
    return {};
}

}  // namespace qn
