#pragma once

#include <cstdint>

#include "hostdoc/records/format_records.h"
#include "hostdoc/text/string_table.h"

namespace qn {

class FontSelector;
class FormatLayers;
class HostDocInfo;
class Numbering;
class ParagraphConverter;
class RunCommitter;
class StyleSheet;
struct FormatState;
struct Story;
struct StyleRecord;

// Hands the paragraph and character styles to the host. Each is converted as if it were the format of a paragraph.
class StyleTransfer {
public:
    // `strings` is the table into which the import's list formats point.
    StyleTransfer(const StyleSheet& styles, Story& story, FormatState& formats, FormatLayers& layers,
                  Numbering& numbering, ParagraphConverter& paragraphs, FontSelector& font_selector,
                  const RunCommitter& runs, const StringTable& strings)
        : styles_(styles),
          story_(story),
          formats_(formats),
          layers_(layers),
          numbering_(numbering),
          paragraphs_(paragraphs),
          font_selector_(font_selector),
          runs_(runs),
          strings_(strings) {}

    // After the styles part, also when there was none.
    void TransferStyles(HostDocInfo& doc_info);

private:
    HostStyleRecord Describe(const StyleRecord& style) const;
    void ConvertFormats(const StyleRecord& style, HostStyleRecord& record);
    std::uint16_t MoveToStyleStrings(std::uint32_t string);

    const StyleSheet& styles_;
    Story& story_;
    FormatState& formats_;
    FormatLayers& layers_;
    Numbering& numbering_;
    ParagraphConverter& paragraphs_;
    FontSelector& font_selector_;
    const RunCommitter& runs_;
    const StringTable& strings_;
    StringTable style_strings_;
};

}  // namespace qn
