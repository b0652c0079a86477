#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "base/vocabulary/names.h"

// The properties of a content control that are written back. Stored XML has been through the host and is not trusted.

namespace qn {

// What an element without an acceptable value of an attribute becomes. It stays without the attribute where the schema
// lets it; a string that the schema requires is written empty; an element that cannot stand without it is dropped.
enum class SdtWithoutAttribute : std::uint8_t { keep, writeEmpty, drop };

struct SdtAttributeRule {
    // Answers the value to write, or nothing for one that is refused.
    using Filter = std::optional<std::u16string_view> (*)(std::u16string_view);

    Attribute name = Attribute::unknown;
    Filter filter = nullptr;
    SdtWithoutAttribute without = SdtWithoutAttribute::keep;
};

// The children of an element are written in the order of their rules, which is the schema's.
struct SdtElementRule {
    Element name = Element::unknown;
    std::span<const SdtAttributeRule> attributes = {};
    std::span<const SdtElementRule> children = {};
    Namespace space = Namespace::w;
    Namespace attribute_space = Namespace::w;
    Namespace attributes_also_in = Namespace::none;  // read there too, and written in `attribute_space`
    bool is_type = false;      // says what kind of control it is; only the first such element counts
    bool needs_child = false;  // dropped when none of its children is kept
    bool repeats = false;      // may stand more than once; of any other element the first counts
};

// The rule of w:sdt.
const SdtElementRule& SdtWhitelist();

}  // namespace qn
