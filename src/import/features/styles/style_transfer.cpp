/*
 * Converts each style meant for the host into a host record and hands over the block together with
 * the strings its lists use. Each style passes through the shared FormatState: its formats are
 * loaded there, the converters work on them, and the results are copied into the record. This
 * state is reset between styles and at the end, so that nothing of a style reaches the next one or
 * the text. The StyleSheet must be resolved first, as the records refer to each other by host
 * number.
 */
#include "import/features/styles/style_transfer.h"

#include <string>
#include <vector>

#include "base/numeric.h"
#include "hostdoc/doc_info.h"
#include "import/features/fonts/font_selector.h"
#include "import/features/numbering/numbering.h"
#include "import/features/styles/style_sheet.h"
#include "import/properties/format_layers.h"
#include "import/properties/format_state.h"
#include "import/properties/paragraph_converter.h"
#include "import/properties/run_committer.h"
#include "import/story.h"
#include "platform/code_page.h"

namespace qn {
namespace {

// Whole characters, and room for the terminator.
std::string AnsiFace(std::u16string face) {
    // The shortened text is converted anew each time, because in a multi-byte code page a cut
    // among the bytes could split a character. An empty face gives no bytes, which ends the loop
    // at the latest.
    for (;; face.pop_back()) {
        std::string bytes = platform::WideToCodePage(face, platform::AnsiCodePage());
        if (bytes.size() < FontRec::kFaceSize) return bytes;
    }
}

// A character style is laid over other formatting, so it carries only what it gives.
void KeepOnlyGivenProperties(HostStyleRecord& record) {
    const auto lacks = [&](std::uint32_t property) { return (record.property_mask & property) == 0; };
    FontRec& font = record.font;
    // The charset, the pitch and both forms of the name belong together and go as one.
    if (lacks(HostStyleRecord::kFont)) {
        font.charset = 0;
        font.pitch_and_family = 0;
        font.ansi_face = {};
        font.face = {};
    }
    if (lacks(HostStyleRecord::kSize)) font.height = 0;
    if (lacks(HostStyleRecord::kBold)) font.weight = 0;
    if (lacks(HostStyleRecord::kItalic)) font.italic = 0;
    if (lacks(HostStyleRecord::kUnderline)) font.underline = HostUnderline::none;
    if (lacks(HostStyleRecord::kStrikeOut)) font.strike_out = 0;
    if (lacks(HostStyleRecord::kBaseline)) record.baseline = 0;
    if (lacks(HostStyleRecord::kColor)) record.color = 0;
    if (lacks(HostStyleRecord::kBackground)) record.background = 0;
}

}  // namespace

void StyleTransfer::TransferStyles(HostDocInfo& doc_info) {
    layers_.ResetStoryState();  // the document defaults may have named a list
    if (styles_.Empty()) {
        story_.buffer.DisableStyleExtensions();
        return;
    }
    std::vector<HostStyle> block;
    formats_.style_mode = true;
    for (const StyleRecord& style : styles_.Styles()) {
        // The same test as in NumberForHost, in the same order, so the first record pushed is
        // style 1, the next style 2. Skipping by another rule would shift every reference between
        // styles.
        if (!style.GoesToHost()) continue;
        HostStyleRecord record = Describe(style);
        ConvertFormats(style, record);
        // Describe fills the mask for character styles. With a mask of 0 the record keeps its
        // formats whole.
        if (record.property_mask != 0) KeepOnlyGivenProperties(record);
        block.push_back({record, style.name});
    }
    formats_.style_mode = false;
    formats_.ResetToDefaults();
    doc_info.SetStyleBlock(block);
    // Must follow the loop, which fills the table; the list formats in the block hold indexes into
    // it.
    doc_info.SetStringList(style_strings_);
}

// All of the record but its formats.
HostStyleRecord StyleTransfer::Describe(const StyleRecord& style) const {
    HostStyleRecord record;
    record.is_builtin = style.builtin_number ? 1 : 0;
    record.builtin_number = style.builtin_number.value_or(0);
    record.based_on = static_cast<std::int16_t>(styles_.HostStyleId(style.based_on));
    if (style.IsCharacterStyle()) {
        record.kind = HostStyleKind::character;
        record.property_mask = style.properties.run.given;
        return record;
    }
    record.kind = HostStyleKind::paragraph;
    // No next style, or an id that is not found, gives 0.
    const std::uint16_t next = style.next_id.empty() ? 0 : styles_.HostStyleId(styles_.FindStyleById(style.next_id));
    // A style followed by itself leaves the field at its initial value. Style 3 followed by style
    // 1 stores 1.
    if (next != style.host_style_id) record.next = static_cast<std::int16_t>(next);
    return record;
}

void StyleTransfer::ConvertFormats(const StyleRecord& style, HostStyleRecord& record) {
    formats_.paragraph = style.para_format;
    formats_.run = style.char_format;
    // The host's paragraphs have no shading; the nearest thing is the background of their text.
    if (style.IsParagraphStyle() && !style.GivesBackground()) formats_.run.shading = style.para_format.shading;

    // Comes before the conversion and before the label strings are fetched below.
    if (formats_.paragraph.num_id != 0) numbering_.ApplyNumbering();
    paragraphs_.ConvertParagraphFormat();
    record.paragraph = paragraphs_.HostFormat();
    ListFormatRecord& list = record.paragraph.list;
    // The label strings are indexes into the import's table, but the styles go to the host with a
    // table of their own, so both are replaced here.
    list.prefix_string = MoveToStyleStrings(numbering_.LabelStrings().prefix);
    list.suffix_string = MoveToStyleStrings(numbering_.LabelStrings().suffix);

    // Holds for the run conversion alone and is cleared right after it, so that the next style
    // does not start with it.
    formats_.converting_character_style = style.IsCharacterStyle();
    // A style has no text to choose a font by, so a neutral character stands in.
    font_selector_.SelectFontForChar(kNeutralChar);
    const RunAppearance run = runs_.ConvertRunFormat();
    formats_.converting_character_style = false;
    record.font = run.font;
    record.font.SetAnsiFace(AnsiFace(run.font.Face()));
    record.baseline = run.baseline;
    record.color = run.color;
    record.background = run.background;

    // Clears the list state that a numbered style leaves behind, before the next style is
    // converted.
    layers_.ResetStoryState();
}

// Takes an index into strings_ and returns the index of the same text in style_strings_.
std::uint16_t StyleTransfer::MoveToStyleStrings(std::uint32_t string) {
    return Narrow<std::uint16_t>(style_strings_.Intern(strings_.At(string)));
}

}  // namespace qn
