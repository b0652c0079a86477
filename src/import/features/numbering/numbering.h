#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "hostdoc/records/format_records.h"
#include "hostdoc/text/text_buffer.h"
#include "import/features/numbering/host_sequences.h"
#include "import/features/numbering/level_text.h"
#include "import/features/numbering/list_counters.h"
#include "import/features/numbering/numbering_definitions.h"

namespace qn {

class FontSelector;
class FontTable;
class RunCommitter;
class StringTable;
struct FormatState;
struct Story;

// Turns the list and level that a paragraph names into the host's list format.
class Numbering {
public:
    // Prefixes and suffixes of more than one character go into `strings`.
    Numbering(Story& story, FormatState& formats, const FontTable& fonts, FontSelector& font_selector,
              RunCommitter& runs, StringTable& strings)
        : story_(story),
          formats_(formats),
          fonts_(fonts),
          font_selector_(font_selector),
          runs_(runs),
          strings_(strings) {}

    // For ReadNumberingPart.
    NumberingDefinitions& Definitions() { return definitions_; }

    // Forgets the list format of the paragraph before.
    void BeginParagraph();

    // Numbers the current paragraph and lays the level's paragraph properties on it. At most once for a paragraph.
    void ApplyNumbering();

    // For HostParaFormat::list; of the kind `none` when the paragraph is no list item. Its strings are in LabelStrings.
    const ListFormatRecord& ListFormat() const { return list_format_; }
    const ListLabelStrings& LabelStrings() const { return label_strings_; }

    // Every list starts afresh, as it does in each header and footer.
    void ResetNumberingCounters();

private:
    static constexpr ListFormatRecord kNoList{.kind = HostListKind::none};

    // The last numbered paragraph of a level, unless one of a higher level has come since.
    struct OpenLevel {
        std::int32_t list = 0;
        const LevelRecord* level = nullptr;
        bool is_outline = false;  // its label begins with that of the paragraph above, as the host shows it
        // As the host shows it; nothing when longer than a level's text may read, as no level's text then matches it.
        std::optional<std::u16string> label = std::u16string();
    };

    struct LabelPrefix {
        std::u16string text;
        bool is_outline = false;  // the host shows the label of the paragraph above in front of it
    };

    // A prefix or suffix as a list format holds it.
    struct Affix {
        std::uint16_t character = 0;
        std::uint32_t string = 0;
    };

    using UpperNumbers = std::array<LevelNumber, kListLevelCount>;

    ListFormatRecord FormatLevel(const NumRecord& instance, const LevelRecord& level, ListLabelStrings& strings);
    void FormatNumber(const NumRecord& instance, const LevelRecord& level, const ListCount& count,
                      ListFormatRecord& format, ListLabelStrings& strings);
    LabelPrefix ChoosePrefix(const NumRecord& instance, const LevelRecord& level, const ListCount& count) const;
    UpperNumbers NumbersAbove(const NumRecord& instance, const LevelRecord& level) const;
    std::optional<std::u16string> HostLabel(const LevelRecord& level, const LabelPrefix& prefix,
                                            LevelNumber own_number) const;
    std::u16string_view Prefix(const NumRecord& instance, const LevelRecord& level, const ListCount& count) const;
    Affix StoreAffix(std::u16string_view text);
    void FormatLabelWithoutNumber(const NumRecord& instance, const LevelRecord& level, ListFormatRecord& format);
    void SetBulletChar(char16_t c, std::int32_t text_size, ListFormatRecord& format);
    void WriteLiteralLabel(std::u16string_view text);

    Story& story_;
    FormatState& formats_;
    const FontTable& fonts_;
    FontSelector& font_selector_;
    RunCommitter& runs_;
    StringTable& strings_;

    NumberingDefinitions definitions_;
    ListCounters counters_;
    HostSequences sequences_;
    std::array<OpenLevel, kListLevelCount> open_levels_{};
    ListFormatRecord list_format_ = kNoList;
    ListLabelStrings label_strings_;
};

}  // namespace qn
