#include "base/vocabulary/names.h"

#include <algorithm>
#include <array>
#include <bit>
#include <span>

#include "base/text.h"

namespace qn {
namespace {

#define TABLE(Type, ...) constexpr std::string_view k##Type##Names[] = {__VA_ARGS__};
#define N(name) #name,
#define S(name, text) text,
#include "base/vocabulary/names.def"
#undef S
#undef N
#undef TABLE

constexpr std::string_view kNamespaceUris[] = {
#define ROW(name, prefix, uri) uri,
#include "base/vocabulary/namespaces.def"
#undef ROW
};

constexpr std::string_view kNamespacePrefixes[] = {
#define ROW(name, prefix, uri) prefix,
#include "base/vocabulary/namespaces.def"
#undef ROW
};

static_assert(std::ranges::is_sorted(kElementNames));
static_assert(std::ranges::is_sorted(kAttributeNames));
static_assert(std::ranges::is_sorted(kNamespaceUris));

// An open-addressing hash table over a list of names, built by the compiler. It is at most a quarter full, so nearly
// every search ends at its first slot.
template <class Token, const auto& Names>
class NameIndex {
public:
    consteval NameIndex() {
        slots_.fill(Token::unknown);
        for (std::size_t position = 0; position < std::size(Names); ++position) {
            std::size_t slot = FirstSlot(Names[position]);
            while (slots_[slot] != Token::unknown) slot = NextSlot(slot);
            slots_[slot] = static_cast<Token>(position);
        }
    }

    Token Find(std::string_view name) const {
        if (name.empty()) return Token::unknown;
        for (std::size_t slot = FirstSlot(name);; slot = NextSlot(slot)) {
            const Token token = slots_[slot];
            if (token == Token::unknown || SameBytes(Names[static_cast<std::size_t>(token)], name)) return token;
        }
    }

private:
    static constexpr std::size_t kSlotCount = std::bit_ceil(4 * std::size(Names));

    // The length and three bytes tell the names apart well enough, and cost the same for a name of any length.
    static constexpr std::size_t FirstSlot(std::string_view name) {
        constexpr std::uint32_t kGoldenRatio = 0x9E3779B1;
        const auto byte = [name](std::size_t at) { return std::uint32_t{static_cast<std::uint8_t>(name[at])}; };
        const std::uint32_t key = byte(0) | byte(name.size() / 2) << 8 | byte(name.size() - 1) << 16 |
                                  static_cast<std::uint32_t>(name.size()) << 24;
        return (key * kGoldenRatio) >> (32 - std::countr_zero(kSlotCount));
    }

    static constexpr std::size_t NextSlot(std::size_t slot) { return (slot + 1) % kSlotCount; }

    std::array<Token, kSlotCount> slots_{};
};

constexpr NameIndex<Element, kElementNames> kElementIndex;
constexpr NameIndex<Attribute, kAttributeNames> kAttributeIndex;
constexpr NameIndex<Namespace, kNamespaceUris> kNamespaceIndex;

template <class Token>
std::string_view TextOf(Token token, std::span<const std::string_view> texts) {
    return token > Token::unknown ? texts[static_cast<std::size_t>(token)] : "";
}

}  // namespace

Element FindElement(std::string_view name) {
    return kElementIndex.Find(name);
}

Attribute FindAttribute(std::string_view name) {
    return kAttributeIndex.Find(name);
}

Namespace FindNamespace(std::string_view uri) {
    return kNamespaceIndex.Find(uri);
}

std::string_view NameOf(Element element) {
    return TextOf(element, kElementNames);
}

std::string_view NameOf(Attribute attribute) {
    return TextOf(attribute, kAttributeNames);
}

std::string_view UriOf(Namespace space) {
    return TextOf(space, kNamespaceUris);
}

std::string_view PrefixOf(Namespace space) {
    return TextOf(space, kNamespacePrefixes);
}

}  // namespace qn
