/*
 * Translates the paragraph format in force into the host's paragraph record and adds paragraphs
 * that carry it. ConvertParagraphFormat runs the helpers in a fixed order: the alignment starts
 * the flags field, the later helpers OR their bits into it, and the tabs come last because they
 * depend on the indents already converted. AddParagraph does not convert anything, so a changed
 * paragraph format needs another conversion before it shows in the record.
 */
#include "import/properties/paragraph_converter.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "base/numeric.h"
#include "base/units.h"
#include "hostdoc/records/host_length.h"
#include "import/features/numbering/numbering.h"
#include "import/features/settings.h"
#include "import/features/styles/style_sheet.h"
#include "import/properties/format_state.h"
#include "import/properties/host_tab_row.h"
#include "import/sections.h"
#include "import/story.h"

namespace qn {
namespace {

// The host aligns to the left and the right of the page, whatever the direction of the text.
std::uint16_t AlignmentOf(ST_Jc justification, bool right_to_left) {
    // The sides swap for right-to-left text: ST_Jc::left, which reaches the default, becomes
    // kAlignRight, and ST_Jc::right becomes kAlignLeft.
    switch (justification) {
    case ST_Jc::both:
    case ST_Jc::distribute:
    case ST_Jc::thaiDistribute: return HostParaFormat::kAlignJustified;
    case ST_Jc::highKashida:
    case ST_Jc::lowKashida:
    case ST_Jc::mediumKashida: return HostParaFormat::kAlignJustified | HostParaFormat::kDistributed;
    case ST_Jc::center: return HostParaFormat::kAlignCenter;
    case ST_Jc::end:
    case ST_Jc::right: return right_to_left ? HostParaFormat::kAlignLeft : HostParaFormat::kAlignRight;
    default: return right_to_left ? HostParaFormat::kAlignRight : HostParaFormat::kAlignLeft;
    }
}

// A frame's alignment wins over the justification when the caller asks for it, and it is not
// swapped for right-to-left text. A frame aligned left is the exception: it falls through to the
// justification, so centred text in such a frame stays centred.
std::uint16_t AlignmentOf(const CParaFormat& format, bool by_frame) {
    if (by_frame && format.frame_alignment) {
        switch (*format.frame_alignment) {
        case ST_XAlign::center: return HostParaFormat::kAlignCenter;
        case ST_XAlign::inside: return HostParaFormat::kAlignLeft;
        case ST_XAlign::outside:
        case ST_XAlign::right: return HostParaFormat::kAlignRight;
        case ST_XAlign::left: break;
        }
    }
    return AlignmentOf(format.justification, format.flags.Has(ParaFlag::bidi));
}

void ConvertFlags(const CParaFormat& format, HostParaFormat& host) {
    if (format.flags.Has(ParaFlag::keepLines)) host.flags |= HostParaFormat::kKeepLines;
    if (format.flags.Has(ParaFlag::keepNext)) host.flags |= HostParaFormat::kKeepWithNext;
    if (format.flags.Has(ParaFlag::pageBreakBefore)) host.flags |= HostParaFormat::kPageBreakBefore;
    if (format.flags.Has(ParaFlag::widowControl)) host.flags |= HostParaFormat::kWidowControl;
    if (format.flags.Has(ParaFlag::bidi)) host.flags |= HostParaFormat::kRightToLeft;
}

// The host cannot place text outside the margins.
void ConvertIndents(const CParaFormat& format, HostParaFormat& host) {
    // A first-line indent other than 0 wins over a hanging one, which counts as negative: a
    // hanging indent of 360 alone gives -360.
    const std::int32_t first_line = format.first_line_indent != 0 ? format.first_line_indent : -format.hanging_indent;
    host.left_indent = HostLength(format.start_indent);
    host.right_indent = HostLength(format.end_indent);
    // Needs the converted left indent, so it comes after it. With a host left indent of 200 and a
    // first line of -360, the larger of -360 and -200 is stored, and the line starts at the
    // margin.
    host.first_line_indent = Saturate<std::int16_t>(std::max(first_line, -host.left_indent));
}

void ConvertSpacing(const CParaFormat& format, bool automatic_counts, HostParaFormat& host) {
    // Automatic spacing turns into 0 only when the settings let it count; otherwise the stated
    // length is used even though the flag is set.
    const auto space = [&](std::int32_t twips, ParaFlag automatic) {
        return HostLength(automatic_counts && format.flags.Has(automatic) ? 0 : twips);
    };
    host.space_before = space(format.space_before, ParaFlag::beforeAutospacing);
    host.space_after = space(format.space_after, ParaFlag::afterAutospacing);
}

void ConvertLineSpacing(const CParaFormat& format, HostParaFormat& host) {
    // Widened to 64 bits because the absolute value of the lowest 32-bit number does not fit in 32
    // bits.
    const std::int64_t line = format.line_spacing;
    const auto height = static_cast<std::uint16_t>(HostParaFormat::kLineSpacingInTwips | HostLength(std::abs(line)));
    // A negative line is an exact height whatever the rule says: -300 gives a height of 300 and
    // the exact flag.
    if (line < 0 || format.line_rule == ST_LineSpacingRule::exact) {
        host.line_spacing = height;
        host.flags |= HostParaFormat::kExactLineSpacing;
    } else if (format.line_rule == ST_LineSpacingRule::atLeast) {
        // Negative values were taken by the branch above, so this catches 0, which is no usable
        // minimum and becomes single spacing.
        host.line_spacing = line > 0 ? height : HostParaFormat::kSingleLineSpacing;
    } else {
        // Here the value is a proportion and not a length: 240 gives kSingleLineSpacing, and 480
        // gives twice that.
        host.line_spacing =
            HostLength(MulDiv(format.line_spacing, HostParaFormat::kSingleLineSpacing, CParaFormat::kSingleLine));
    }
}

// The host has one line style, width and distance for all sides. The first side that is drawn gives them.
void ConvertBorders(const BorderSet& borders, HostParaFormat& host) {
    // The order is the order of precedence: with only the left and bottom sides drawn, both bits
    // are set and the left one supplies style, width and distance.
    const std::array sides{std::pair{&borders.top, HostParaFormat::kBorderTop},
                           std::pair{&borders.left, HostParaFormat::kBorderLeft},
                           std::pair{&borders.bottom, HostParaFormat::kBorderBottom},
                           std::pair{&borders.right, HostParaFormat::kBorderRight}};
    const Border* first = nullptr;
    for (const auto& [side, bit] : sides) {
        if (!*side || !(*side)->IsDrawn()) continue;
        host.border_flags |= bit;
        if (!first) first = &**side;
    }

    const bool doubled = first && (first->style == ST_Border::double_ || first->style == ST_Border::triple);
    // With no side drawn, the single style is still set, but no side bit is, and width and
    // distance keep their initial values.
    host.border_flags |= doubled ? HostParaFormat::kBorderDouble : HostParaFormat::kBorderSingle;
    // A missing inner border counts the same as one of the style none.
    if (!borders.inside_h || borders.inside_h->style == ST_Border::none) {
        host.border_flags |= HostParaFormat::kBorderNoneBetween;
    }
    if (first) {
        // A thick line gets double its stated width: 8 eighths of a point become 16, which is 2
        // points or 40 twips.
        const std::int64_t thickness = first->style == ST_Border::thick ? 2 : 1;
        host.border_width = HostLength(EighthPointsToTwips(thickness * first->width));
        host.border_distance = HostLength(first->space);
    }
}

}  // namespace

ParagraphConverter::ParagraphConverter(Story& story, const FormatState& formats, const StyleSheet& styles,
                                       const Numbering& numbering, const Sections& sections, const Settings& settings)
    : story_(story),
      formats_(formats),
      styles_(styles),
      numbering_(numbering),
      sections_(sections),
      settings_(settings) {}

void ParagraphConverter::ConvertParagraphFormat() {
    const CParaFormat& format = formats_.paragraph;
    // Assigning the whole record also drops the flags, borders and tabs of the previous paragraph,
    // which the helpers below would otherwise add to.
    host_format_ = {.flags = AlignmentOf(format, story_.paragraph.aligned_by_frame), .list = numbering_.ListFormat()};
    ConvertFlags(format, host_format_);
    ConvertIndents(format, host_format_);
    ConvertSpacing(format, settings_.html_paragraph_auto_spacing, host_format_);
    ConvertLineSpacing(format, host_format_);
    ConvertBorders(format.borders, host_format_);
    ConvertTabs();
}

void ParagraphConverter::ConvertTabs() {
    const CParaFormat& format = formats_.paragraph;
    TabContext context{.left_indent = host_format_.left_indent,
                       .first_line_indent = host_format_.first_line_indent,
                       .default_interval = settings_.default_tab_interval,
                       .right_to_left = format.flags.Has(ParaFlag::bidi),
                       .numbered = story_.paragraph.number_written,
                       .in_table = format.in_table_cell,
                       .tab_at_hanging_indent = settings_.tab_at_hanging_indent,
                       .own_stops_only = formats_.style_mode};

    // Without a single known width, right_margin stays 0 and limit stays kNoLimit, so no stop is
    // tied to the margin or pulled back.
    if (const std::int32_t width = ComputeAvailableWidth(); width > 0) {
        const std::int32_t line_end = width - host_format_.right_indent;
        const bool in_columns = story_.IsMain() && sections_.Current().column_count > 1;
        // With a width of 9000 and a right indent of 500 the line ends at 8500, and a right stop
        // within 4 twips of that becomes a margin stop. In a header or footer, a first stop at
        // 9000 beyond the left indent is pulled back to 8499.
        if (!in_columns && !format.in_table_cell && !formats_.style_mode) context.right_margin = line_end;
        if (story_.mode == StoryMode::headerFooter) context.limit = line_end;
    }
    host_format_.tabs = BuildHostTabRow(format.tabs.Stops(), context);
}

void ParagraphConverter::AddParagraph() {
    // The style and the label strings are fetched at this moment, while the host format is that of
    // the last conversion, with any changes made through HostFormat().
    story_.buffer.AddParagraph(host_format_, styles_.HostParagraphStyleId(formats_.paragraph.style),
                               numbering_.LabelStrings());
}

std::int32_t ParagraphConverter::ComputeAvailableWidth() const {
    // Comes first because the code below relies on a current section; it gives 0 for a text box
    // too.
    if (sections_.Empty()) return 0;
    if (story_.IsTextBox()) return std::max(story_.text_box_width, 0);

    const SectionRecord& section = sections_.Current();
    std::int64_t width = std::int64_t{section.page_width} - section.left_margin - section.right_margin;
    if (story_.IsMain() && section.column_count > 1) {
        if (!section.equal_columns) return 0;
        // The gaps are taken off before dividing: a text width of 9360 with 2 columns 720 apart
        // gives (9360 - 720) / 2 = 4320.
        width = (width - std::int64_t{section.column_count - 1} * section.column_spacing) / section.column_count;
    }
    // Margins wider than the page give 0, which callers take as no width, and never a negative
    // number.
    return Saturate<std::int32_t>(std::max<std::int64_t>(width, 0));
}

}  // namespace qn
