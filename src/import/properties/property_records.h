#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "base/color.h"
#include "base/vocabulary/values.h"

// The small records that the run, paragraph, table, row and cell formats share.

namespace qn {

// Lays a property over an older value when it is given.
template <class Target, class T>
void Overlay(Target& target, const std::optional<T>& given) {
    if (given) target = *given;
}

struct ThemeColorRef {
    ST_ThemeColor slot = ST_ThemeColor::none;
    std::optional<std::uint8_t> shade;
    std::optional<std::uint8_t> tint;

    bool operator==(const ThemeColorRef&) const = default;
};

struct Border {
    ST_Border style = ST_Border::none;
    std::int32_t width = 0;  // eighths of a point
    std::int32_t space = 0;  // twips
    Color color = kAutoColor;
    ThemeColorRef theme_color;

    bool IsDrawn() const { return style != ST_Border::none && style != ST_Border::nil; }

    bool operator==(const Border&) const = default;
};

// A side is empty when the document does not give it.
struct BorderSet {
    std::optional<Border> top;
    std::optional<Border> left;
    std::optional<Border> bottom;
    std::optional<Border> right;
    std::optional<Border> inside_h;  // of a paragraph: w:between
    std::optional<Border> inside_v;  // of a paragraph: w:bar

    // The sides that `over` gives replace these.
    void Merge(const BorderSet& over);

    bool operator==(const BorderSet&) const = default;
};

struct Shading {
    std::optional<ST_Shd> pattern = ST_Shd::nil;  // empty for one that we do not know
    Color color = kAutoColor;
    Color fill = kAutoColor;
    ThemeColorRef theme_color;
    ThemeColorRef theme_fill;

    bool NamesColor() const {
        return color != kAutoColor || fill != kAutoColor || theme_color.slot != ST_ThemeColor::none ||
               theme_fill.slot != ST_ThemeColor::none;
    }

    bool operator==(const Shading&) const = default;
};

struct WidthSpec {
    ST_TblWidth type = ST_TblWidth::dxa;
    std::int32_t value = 0;  // twips, or fiftieths of a percent

    bool operator==(const WidthSpec&) const = default;
};

// In twips. A side is empty when the document does not give it.
struct CellMargins {
    std::optional<std::int32_t> left;
    std::optional<std::int32_t> top;
    std::optional<std::int32_t> right;
    std::optional<std::int32_t> bottom;

    // The sides that `over` gives replace these.
    void Merge(const CellMargins& over);

    bool operator==(const CellMargins&) const = default;
};

// `total` is what a percentage refers to.
std::int32_t ResolveWidthTwips(WidthSpec width, std::int32_t total);

// The width of a page's art border is given in points, not in eighths.
std::int32_t BorderWidthTwips(const Border& border, bool art_as_points = false);

}  // namespace qn
