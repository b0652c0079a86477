#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "base/vocabulary/names.h"

// The properties of a content control that are written back. Stored XML has been through the host and is not trusted.

namespace qn {

struct SdtAttributeRule {
    // Answers the value to write, or nothing for one that is refused.
    using Filter = std::optional<std::u16string_view> (*)(std::u16string_view);

    Attribute name = Attribute::unknown;
    Filter filter = nullptr;
    bool required = false;  // its element is dropped without it
};

struct SdtElementRule {
    Element name = Element::unknown;
    std::span<const SdtAttributeRule> attributes = {};
    std::span<const SdtElementRule> children = {};
    Namespace space = Namespace::w;
    Namespace attribute_space = Namespace::w;
    bool is_type = false;  // says what kind of control it is; only the first such element counts
};

// The rule of w:sdt.
const SdtElementRule& SdtWhitelist();

}  // namespace qn
