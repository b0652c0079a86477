#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "import/properties/flag_set.h"
#include "import/properties/property_records.h"

namespace qn {

// Named after their elements.
enum class RunFlag : std::uint8_t { b, i, cs, bCs, iCs, rtl, caps, strike, dstrike, vanish, noProof };

enum class FontSlot : std::uint8_t { ascii, eastAsia, hAnsi, cs };
inline constexpr std::size_t kFontSlotCount = 4;

struct FontRef {
    std::uint32_t index = 0;        // in the FontTable, from 0
    std::optional<ST_Theme> theme;  // wins over the index
};

inline constexpr std::uint16_t kDefaultLanguage = 0x0400;

// Whether the identifier stands for a particular language.
constexpr bool NamesLanguage(std::uint16_t language) {
    return language != 0 && language != kDefaultLanguage && language != 0xFFFF;
}

// How recorded run properties meet the format that they are laid over.
enum class ReplayMode : std::uint8_t {
    set,
    toggle,             // w:b, w:i and their kin invert what they find
    toggleKeepingSize,  // and 12 points do not replace a size that something else has changed
};

struct RunProperties;

// The run properties in force.
struct CCharFormat {
    static constexpr std::int32_t kInitialSize = 20;

    std::uint32_t style = 0;           // from 1; the character style, or else the paragraph's
    std::int32_t size = kInitialSize;  // half-points
    std::int32_t size_cs = kInitialSize;
    std::int32_t position = 0;  // half-points above the baseline
    Color highlight = kAutoColor;
    Color color = kAutoColor;
    ThemeColorRef theme_color;
    std::uint16_t language = kDefaultLanguage;
    std::uint16_t language_east_asia = kDefaultLanguage;
    std::uint16_t language_bidi = kDefaultLanguage;
    std::array<FontRef, kFontSlotCount> fonts{};
    ST_Hint font_hint = ST_Hint::default_;
    ST_Underline underline = ST_Underline::none;
    ST_VerticalAlignRun vertical_align = ST_VerticalAlignRun::baseline;
    Shading shading;
    FlagSet<RunFlag> flags;

    FontRef& Font(FontSlot slot) { return fonts[ToUnderlying(slot)]; }
    const FontRef& Font(FontSlot slot) const { return fonts[ToUnderlying(slot)]; }

    bool IsHidden() const { return flags.Has(RunFlag::vanish); }
    bool IsAllCaps() const { return flags.Has(RunFlag::caps); }
    bool IsComplexScript() const { return flags.Has(RunFlag::cs) || flags.Has(RunFlag::rtl); }

    void ApplyRunPropertyTokens(const RunProperties& properties, ReplayMode mode = ReplayMode::set);
};

// The sizes that one or more w:sz state, reduced to what a replay can tell apart.
class SizeChanges {
public:
    void Set(std::int32_t size);
    void Append(const SizeChanges& later);
    std::int32_t Applied(std::int32_t size, ReplayMode mode) const;

private:
    std::optional<std::int32_t> other_;  // the last size but 12 points
    bool then_twelve_points_ = false;
};

// What a recorded w:rPr states. The fields are those of CCharFormat.
struct RunProperties {
    struct Font {
        std::optional<std::uint32_t> index;
        std::optional<std::optional<ST_Theme>> theme;  // may state that there is none
    };

    SizeChanges size;
    SizeChanges size_cs;
    std::optional<std::int32_t> position;
    std::optional<Color> highlight;
    std::optional<Color> color;
    std::optional<ThemeColorRef> theme_color;
    std::optional<std::uint16_t> language;
    std::optional<std::uint16_t> language_east_asia;
    std::optional<std::uint16_t> language_bidi;
    std::array<Font, kFontSlotCount> fonts{};
    std::optional<ST_Hint> font_hint;
    std::optional<ST_Underline> underline;
    std::optional<ST_VerticalAlignRun> vertical_align;
    std::optional<Shading> shading;
    FlagChanges<RunFlag> flags;

    std::uint32_t given = 0;  // as HostStyleRecord::property_mask

    // Afterwards one replay does what replaying `base` and then these did. The size does not grow.
    void MergeBase(const RunProperties& base);
};

}  // namespace qn
