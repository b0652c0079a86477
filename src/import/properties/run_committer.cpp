/*
 * Closes the pending text of a story into a run, with the host's font, colours, baseline, style
 * and language worked out from the current format. CommitFormatRun decides whether a run is due,
 * and ConvertRunFormat works out its look and can also be used alone. Both read the last choice of
 * the font selector, so the font must be chosen first, and pending text must be committed before
 * the format changes.
 */
#include "import/properties/run_committer.h"

#include <algorithm>

#include "base/charset.h"
#include "base/numeric.h"
#include "base/units.h"
#include "import/features/fonts/font_selector.h"
#include "import/features/fonts/font_table.h"
#include "import/features/styles/style_sheet.h"
#include "import/features/theme/theme.h"
#include "import/fields/host_fields.h"
#include "import/properties/format_state.h"
#include "import/story.h"

namespace qn {
namespace {

// A font's own charset gives way to the script of right-to-left text, whose direction the host knows by it alone.
std::uint8_t HostCharset(std::uint8_t own, std::uint8_t chosen) {
    // These cases come first, so a Mac font becomes ANSI even for right-to-left text.
    if (own == kMacCharset || chosen == FontChoice::kForcedAnsi) return kAnsiCharset;
    if (IsRightToLeftCharset(chosen)) return chosen;
    // A font with another charset of its own keeps it; only an ANSI font takes on the chosen one,
    // if there is one.
    return own == kAnsiCharset && chosen != FontChoice::kNoCharset ? chosen : own;
}

HostUnderline HostUnderlineOf(ST_Underline underline) {
    switch (underline) {
    case ST_Underline::single:
    case ST_Underline::thick: return HostUnderline::single;
    case ST_Underline::double_: return HostUnderline::double_;
    case ST_Underline::words: return HostUnderline::words;
    default: return HostUnderline::none;
    }
}

// Position and vertical alignment add up: at 12 points the size is 240 twips, so superscript
// raises by 60, and a position of 6 half-points adds another 60. The sum is clamped before it is
// narrowed to 16 bits.
std::int16_t BaselineOffset(const CCharFormat& format, std::int16_t font_size) {
    std::int64_t offset = std::int64_t{format.position} * kTwipsPerHalfPoint;
    if (format.vertical_align == ST_VerticalAlignRun::superscript) offset += font_size / 4;
    if (format.vertical_align == ST_VerticalAlignRun::subscript) offset -= font_size / 4;
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(offset, -HostRun::kMaxBaseline, HostRun::kMaxBaseline));
}

}  // namespace

RunCommitter::RunCommitter(Story& story, const FormatState& formats, const FontTable& fonts,
                           const FontSelector& font_selector, const Theme& theme, const StyleSheet& styles,
                           const HostFields& fields)
    : story_(story),
      formats_(formats),
      fonts_(fonts),
      font_selector_(font_selector),
      theme_(theme),
      styles_(styles),
      fields_(fields) {}

void RunCommitter::CommitFormatRun(bool force) {
    CTextBuffer& buffer = story_.buffer;
    const bool has_text = buffer.Length() != buffer.CommittedLength();
    if (!has_text && !(force && (fields_.IsOpen() || buffer.Runs().empty()))) return;
    // No run is added here even with force, and the text stays uncommitted.
    if (story_.has_final_mark || formats_.style_mode) return;

    const RunAppearance appearance = ConvertRunFormat();
    const std::uint16_t language = font_selector_.LastChoice().language;
    buffer.AppendRun({.color = appearance.color,
                      .background = appearance.background,
                      .field = fields_.Current().id,
                      .baseline = appearance.baseline,
                      .style = HostStyleId(),
                      .language = NamesLanguage(language) ? language : std::uint16_t{0},
                      // Kept on every marked run, in a field or not: the export writes the mark wherever a run
                      // has it, and a field need not come back around the same runs.
                      .no_proof = formats_.run.flags.Has(RunFlag::noProof)},
                     appearance.font);
}

RunAppearance RunCommitter::ConvertRunFormat() const {
    const CCharFormat& format = formats_.run;
    const FontChoice& choice = font_selector_.LastChoice();
    // Complex script text has its own size, bold and italic, and the plain ones are then ignored.
    // A size of 24 half-points becomes 240 twips, and a huge one stops at 32767.
    const bool complex = format.IsComplexScript();
    const auto size = Saturate<std::int16_t>(std::int64_t{complex ? format.size_cs : format.size} * kTwipsPerHalfPoint);

    // The font record is copied, so the changes below do not touch the font table.
    RunAppearance run{.font = fonts_[choice.font].record, .baseline = BaselineOffset(format, size)};
    run.font.charset = HostCharset(run.font.charset, choice.charset);
    run.font.height = static_cast<std::int16_t>(-size);
    run.font.weight = format.flags.Has(complex ? RunFlag::bCs : RunFlag::b) ? FontRec::kBold : FontRec::kRegular;
    run.font.italic = format.flags.Has(complex ? RunFlag::iCs : RunFlag::i);
    run.font.underline = HostUnderlineOf(format.underline);
    run.font.strike_out = format.flags.Has(RunFlag::strike) || format.flags.Has(RunFlag::dstrike);

    const bool highlighted = format.highlight != kAutoColor;
    // A highlight replaces the shading altogether.
    run.background = highlighted ? format.highlight : theme_.ResolveShadingColor(format.shading, kHostNoBackground);

    const Color color = format.color != kAutoColor ? format.color : theme_.GetThemeColor(format.theme_color);
    if (color != kAutoColor) {
        run.color = color;
    } else if (!highlighted && !formats_.converting_character_style && IsDarkColor(run.background)) {
        // Reached only when neither the format nor the theme gives a colour; white keeps such text
        // readable on dark shading.
        run.color = kWhite;
    }
    return run;
}

std::uint16_t RunCommitter::HostStyleId() const {
    // The default character style counts as no style, so that the run takes the style of its
    // paragraph.
    const StyleIndex style = formats_.run.style;
    if (style != kNoStyle && style != styles_.DefaultCharacterStyle()) return styles_.HostStyleId(style);
    return styles_.HostParagraphStyleId(formats_.paragraph.style);
}

}  // namespace qn
