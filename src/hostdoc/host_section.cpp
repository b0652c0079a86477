#include "hostdoc/host_section.h"

#include <algorithm>
#include <utility>

#include "base/numeric.h"
#include "hostdoc/story_family.h"
#include "hostdoc/text/text_block.h"

namespace qn {
namespace {

StoryRecord EmptyStory() {
    return {SerializeBlock(EmptyTextBlock())};
}

// A first-page story that its section does not show passes to the next section with a title page, unless another such
// story comes in between.
void PassOnUnshownFirstPages(std::span<HostSection> sections, HeaderFooterKind kind) {
    std::optional<StoryRecord> unshown;
    for (HostSection& section : sections) {
        HostSectionStory& story = section.stories[kind];
        if (section.title_page) {
            auto passed = std::exchange(unshown, std::nullopt);
            if (passed && !story.own) story = {.own = std::move(passed)};
        } else {
            if (story.own) unshown = std::move(story.own);
            story = {};
        }
    }
}

// Walks the sections in order for one family, remembering which stories the earlier ones had.
class StoryInheritance {
public:
    StoryInheritance(const StoryFamily& family, bool even_and_odd) : family_(family), even_and_odd_(even_and_odd) {}

    void Settle(HostSection& section, std::uint16_t number) {
        HostSectionStory& usual = section.stories[family_.usual];
        HostSectionStory& even = section.stories[family_.even];
        Inherit(usual, had_usual_);
        if (even_and_odd_) {
            Inherit(even, had_even_);
            if (usual.IsShown()) FillIfMissing(even, had_even_);
            if (even.IsShown()) FillIfMissing(usual, had_usual_);
        }
        if (section.title_page)
            SettleFirstPage(section.stories[family_.first], number, usual.IsShown() || even.IsShown());
    }

private:
    static void Inherit(HostSectionStory& story, bool& had_one) {
        if (had_one && !story.IsShown()) story.inherited = true;
        had_one |= story.own.has_value();
    }

    static void FillIfMissing(HostSectionStory& story, bool& had_one) {
        if (story.IsShown()) return;
        story.own = EmptyStory();
        had_one = true;
    }

    // Only the story of the section right before can be inherited; an older one is named by its number.
    void SettleFirstPage(HostSectionStory& story, std::uint16_t number, bool has_other_pages) {
        const bool follows_last = last_first_page_ != 0 && last_first_page_ + 1 == number;
        bool is_filler = false;
        if (!story.IsShown()) {
            if (follows_last) {
                story.inherited = true;
            } else if (last_first_page_ != 0 && !last_is_filler_) {
                story.reused_section = last_first_page_;
            } else if (last_first_page_ != 0 || has_other_pages) {
                story.own = EmptyStory();
                is_filler = true;
            }
        }
        if (story.own || (story.inherited && follows_last)) {
            last_first_page_ = number;
            last_is_filler_ = is_filler;
        }
    }

    const StoryFamily family_;
    const bool even_and_odd_;
    bool had_usual_ = false;
    bool had_even_ = false;
    std::uint16_t last_first_page_ = 0;
    bool last_is_filler_ = false;
};

HostSectionHeader CompleteHeader(const HostSection& section) {
    HostSectionHeader header = section.header;
    header.parts = 0;
    for (const HeaderFooterKind kind : kHeaderFooterKinds) {
        if (section.stories[kind].own) header.parts |= HostSectionHeader::kStory[kind];
        if (section.stories[kind].inherited) header.flags |= HostSectionHeader::kInherited[kind];
    }
    for (std::size_t i = 0; i < kLeadingStories.size(); ++i) {
        header.reused_sections[i] = section.stories[kLeadingStories[i]].reused_section;
    }
    for (const HeaderFooterKind kind : kTrailingStories) {
        if (section.stories[kind].reused_section != 0) header.parts |= HostSectionHeader::kStory[kind];
    }
    if (!section.column_widths.empty())
        header.parts |= HostSectionHeader::kColumnWidths | HostSectionHeader::kColumnSpacings;
    if (section.borders) header.parts |= HostSectionHeader::kBorders;
    return header;
}

void WriteColumns(Bytes& out, const HostSection& section) {
    AppendRecord(out, section.columns);
    if (section.column_widths.empty()) return;
    const std::size_t count = section.columns.count;
    Require(section.column_widths.size() == count && section.column_spacings.size() + 1 >= count);
    AppendBytes(out, BytesOfElements(section.column_widths));
    AppendBytes(out, BytesOfElements(std::span(section.column_spacings).first(count - 1)));
}

void WriteSection(Bytes& out, const HostSection& section) {
    const std::size_t start = out.size();
    const HostSectionHeader header = CompleteHeader(section);
    const auto write_story = [&](HeaderFooterKind kind) {
        if (section.stories[kind].own) AppendBytes(out, section.stories[kind].own->block);
    };

    AppendRecord(out, header);
    std::ranges::for_each(kLeadingStories, write_story);
    WriteColumns(out, section);
    if (section.borders) AppendRecord(out, *section.borders);
    for (const HeaderFooterKind kind : kTrailingStories) {
        if (header.parts & HostSectionHeader::kStory[kind]) AppendRecord(out, section.stories[kind].reused_section);
        write_story(kind);
    }
    PatchRecord(out, start, Narrow<std::uint32_t>(out.size() - start, ResultCode::outOfMemory));
}

}  // namespace

void PrepareSections(std::span<HostSection> sections, bool even_and_odd_headers) {
    for (const StoryFamily& family : {kHeaders, kFooters}) {
        PassOnUnshownFirstPages(sections, family.first);
        StoryInheritance inheritance(family, even_and_odd_headers);
        for (std::size_t i = 0; i < sections.size(); ++i) inheritance.Settle(sections[i], Narrow<std::uint16_t>(i + 1));
    }
}

void WriteSections(Bytes& out, std::span<const HostSection> sections) {
    AppendRecord(out, Narrow<std::uint16_t>(sections.size()));
    for (const HostSection& section : sections) WriteSection(out, section);
}

}  // namespace qn
