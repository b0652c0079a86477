/*
 * Turns the attributes of a w:tblLook into one set of flag bits.
 */
#include "import/table_flags.h"

#include <algorithm>
#include <array>

#include "import/attributes.h"

namespace qn {
namespace {

struct NamedFlag {
    Attribute name;
    std::uint32_t bit;
};

constexpr auto kTableLookFlags = std::to_array<NamedFlag>({
    {Attribute::firstRow, table_look::kFirstRow},
    {Attribute::lastRow, table_look::kLastRow},
    {Attribute::firstColumn, table_look::kFirstColumn},
    {Attribute::lastColumn, table_look::kLastColumn},
    {Attribute::noHBand, table_look::kNoHBand},
    {Attribute::noVBand, table_look::kNoVBand},
});

}  // namespace

// A Transitional w:val holds all the bits at once and overrules the named attributes.
std::uint32_t ReadTblLook(AttributeIterator& attributes) {
    std::uint32_t flags = 0;
    while (attributes.NextAttribute()) {
        if (attributes.Name() == Attribute::val && attributes.Space() == Namespace::w) {
            // Leaves at once and drops any named flags gathered so far. The value 04A0 sets first
            // row, first column and no vertical bands (0x0020 + 0x0080 + 0x0400); one that does
            // not parse gives 0.
            return attributes.Value().ParseHex(4).value_or(0);
        }
        const auto flag = std::ranges::find(kTableLookFlags, attributes.WordAttribute(), &NamedFlag::name);
        // A named attribute whose on/off value does not parse counts as on.
        if (flag != kTableLookFlags.end() && attributes.Value().ParseOnOff().value_or(true)) flags |= flag->bit;
    }
    return flags;
}

}  // namespace qn
