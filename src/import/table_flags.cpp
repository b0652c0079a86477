#include "import/table_flags.h"

#include <algorithm>
#include <array>
#include <span>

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

constexpr auto kCnfStyleFlags = std::to_array<NamedFlag>({
    {Attribute::firstRow, cnf_style::kFirstRow},
    {Attribute::lastRow, cnf_style::kLastRow},
    {Attribute::firstColumn, cnf_style::kFirstColumn},
    {Attribute::lastColumn, cnf_style::kLastColumn},
    {Attribute::oddVBand, cnf_style::kOddVBand},
    {Attribute::evenVBand, cnf_style::kEvenVBand},
    {Attribute::oddHBand, cnf_style::kOddHBand},
    {Attribute::evenHBand, cnf_style::kEvenHBand},
    {Attribute::firstRowLastColumn, cnf_style::kFirstRowLastColumn},
    {Attribute::firstRowFirstColumn, cnf_style::kFirstRowFirstColumn},
    {Attribute::lastRowLastColumn, cnf_style::kLastRowLastColumn},
    {Attribute::lastRowFirstColumn, cnf_style::kLastRowFirstColumn},
});

// A Transitional w:val holds all the bits at once and overrules the named attributes.
template <class ParseAllBits>
std::uint32_t ReadFlags(AttributeIterator& attributes, std::span<const NamedFlag> named, ParseAllBits parse_all_bits) {
    std::uint32_t flags = 0;
    while (attributes.NextAttribute()) {
        if (attributes.Name() == Attribute::val && attributes.Space() == Namespace::w) {
            return parse_all_bits(attributes.Value()).value_or(0);
        }
        const auto flag = std::ranges::find(named, attributes.WordAttribute(), &NamedFlag::name);
        if (flag != named.end() && attributes.Value().ParseOnOff().value_or(true)) flags |= flag->bit;
    }
    return flags;
}

}  // namespace

std::uint32_t ReadTblLook(AttributeIterator& attributes) {
    return ReadFlags(attributes, kTableLookFlags, [](AttrValue value) { return value.ParseHex(4); });
}

std::uint32_t ReadCnfStyle(AttributeIterator& attributes) {
    return ReadFlags(attributes, kCnfStyleFlags, [](AttrValue value) { return value.ParseBinary(12); });
}

}  // namespace qn
