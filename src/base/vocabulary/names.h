#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace qn {

// Element and Attribute: the local names that the filter knows.
#define TABLE(Type, ...) enum class Type : std::int16_t { unknown = -1, __VA_ARGS__ };
#define N(name) name,
#define S(name, text) name,
#include "base/vocabulary/names.def"
#undef S
#undef N
#undef TABLE

enum class Namespace : std::int16_t {
    none = -2,
    unknown = -1,
#define ROW(name, prefix, uri) name,
#include "base/vocabulary/namespaces.def"
#undef ROW
};

// How many names each table has.
#define TABLE(Type, ...)                                        \
    inline constexpr std::size_t k##Type##Count = [] {          \
        using enum Type;                                        \
        return std::initializer_list<Type>{__VA_ARGS__}.size(); \
    }();
#define N(name) name,
#define S(name, text) name,
#include "base/vocabulary/names.def"
#undef S
#undef N
#undef TABLE

inline constexpr std::size_t kNamespaceCount = [] {
    using enum Namespace;
    return std::initializer_list<Namespace>{
#define ROW(name, prefix, uri) name,
#include "base/vocabulary/namespaces.def"
#undef ROW
    }
        .size();
}();

// Each takes UTF-8 and answers `unknown` for text that is not in its table.
Element FindElement(std::string_view name);
Attribute FindAttribute(std::string_view name);
Namespace FindNamespace(std::string_view uri);

// Each gives a NUL-terminated constant, which is empty for `unknown` and `none`.
std::string_view NameOf(Element element);
std::string_view NameOf(Attribute attribute);
std::string_view UriOf(Namespace space);
std::string_view PrefixOf(Namespace space);

constexpr bool IsStrict(Namespace space) {
    return space >= Namespace::strictChart && space <= Namespace::strictW;
}

// The Transitional twin of a Strict namespace; any other namespace is its own answer.
constexpr Namespace ToTransitional(Namespace space) {
    if (!IsStrict(space)) return space;
    // The twins stand in the same order, in three runs.
    const auto twin_in_run = [space](Namespace first, Namespace first_twin) {
        return static_cast<Namespace>(static_cast<int>(space) - static_cast<int>(first) + static_cast<int>(first_twin));
    };
    if (space >= Namespace::strictPresentation)
        return twin_in_run(Namespace::strictPresentation, Namespace::presentation);
    if (space >= Namespace::strictBibliography)
        return twin_in_run(Namespace::strictBibliography, Namespace::bibliography);
    return twin_in_run(Namespace::strictChart, Namespace::chart);
}

}  // namespace qn
