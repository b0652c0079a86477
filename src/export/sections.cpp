/*
 * Works out which sections the main text runs through and what each must state in a package.
 * CollectRecords makes the records in text order, with the stories that the host shows in each.
 * SettleStories then fills in fallbacks and blanks, DropRepeatedStories removes what a package
 * inherits by itself, and FindFirstPageNumbers reads the page numbers out of the stories that are
 * left. Each step relies on the one before, so their order matters. The meaning of a null story
 * changes on the way: at first it is a slot with nothing to show, at the end one that needs no
 * reference.
 */
#include "export/sections.h"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>

#include "hostdoc/document_reader.h"
#include "hostdoc/story_family.h"

namespace qn {
namespace {

using Story = const HostTextBlock*;

constexpr std::int32_t kDefaultDistance = 567;

// Compares addresses: another block that happens to hold no text still counts as a story.
bool IsEmptyStorySlot(Story story) {
    return !story || story == &EmptyTextBlock();
}

// The flag counts only when the slot has neither a block of its own nor a reuse number.
bool Inherits(const SectionView& section, HeaderFooterKind kind) {
    return !section.stories[kind].block && section.stories[kind].reused_section == 0 &&
           (section.header.flags & HostSectionHeader::kInherited[kind]) != 0;
}

// For each section, the story that it shows by its reuse numbers: that at the end of the chain, or none when the chain
// leaves the list or is a loop. A reuse number may name a section that only inherits the story.
std::vector<Story> ResolveReusedStories(std::span<const SectionView> sections, HeaderFooterKind kind) {
    // A section is walked once in all, since visited is kept across the starts. If section 1 has
    // story A, section 2 inherits and section 3 reuses 2, then the walk from 3 stops at 2, which
    // already holds A.
    std::vector<Story> stories(sections.size());
    std::vector<bool> visited(sections.size());
    std::vector<std::size_t> chain;
    for (std::size_t start = 0; start < sections.size(); ++start) {
        std::size_t index = start;
        while (index < sections.size() && !visited[index]) {
            visited[index] = true;
            chain.push_back(index);
            const SectionStoryView& slot = sections[index].stories[kind];
            if (slot.reused_section != 0) {
                // Reuse numbers are 1-based, with 0 for none.
                index = slot.reused_section - 1u;
            } else if (Inherits(sections[index], kind) && index != 0) {
                --index;
            } else {
                // The end of a chain. The index stays as it is and is now visited, which ends the
                // walk here.
                stories[index] = slot.block.get();
            }
        }
        // The walk ended outside the list (null), at a section with a known result, or back in its
        // own chain. In a loop no link has been given a story yet, so this is null as well.
        const Story found = index < sections.size() ? stories[index] : nullptr;
        for (const std::size_t link : chain) stories[link] = found;
        chain.clear();
    }
    return stories;
}

std::int32_t DistanceOf(const HostSectionHeader& header, StoryFamily family, std::int16_t standard,
                        std::int16_t first_page) {
    const auto has = [&](HeaderFooterKind kind) { return (header.parts & HostSectionHeader::kStory[kind]) != 0; };
    // The first page's distance counts only if the first-page story is the only one of its family;
    // a package has one distance for all three. A negative distance is replaced by the default.
    const std::int16_t distance = has(family.usual) || has(family.even) || !has(family.first) ? standard : first_page;
    return distance < 0 ? kDefaultDistance : distance;
}

// Makes a record for each range, with the stories that the host shows in it.
class RecordBuilder {
public:
    // Keeps a view of the sections and a reference to the page, so both must outlive the builder.
    RecordBuilder(std::span<const SectionView> sections, const PageLayout& document_page)
        : sections_(sections), document_page_(document_page) {
        for (const HeaderFooterKind kind : kHeaderFooterKinds) stories_[kind] = ResolveReusedStories(sections, kind);
    }

    void AddBlock(std::span<const SectionRange> ranges) {
        Require(!ranges.empty() && ranges.front().first == 1 && ranges.front().last >= 1, ResultCode::malformed);
        // If the previous block ended in section 2 and this one has ranges for 2 and 3, only 3
        // gets a new record. Later ranges of the same block get one even when they name the same
        // section again.
        const bool continues = !result_.records.empty() && ranges.front().section == last_section_;
        for (const SectionRange& range : ranges.subspan(continues ? 1 : 0)) AddRange(range.section);
    }

    void AddRange(std::uint16_t section) {
        Require(section >= 1 && section <= sections_.size(), ResultCode::malformed);
        // last_section_ starts at 0, which no valid section has, so the first record is never
        // taken for a repeat. A repeat is a copy with the same view, by which SettleStories
        // recognizes it.
        const bool repeats = std::exchange(last_section_, section) == section;
        result_.records.push_back(repeats ? result_.records.back() : MakeRecord(section - 1u));
        const auto& stories = result_.records.back().stories;
        // One such story anywhere turns the setting on for the whole document, and SettleStories
        // then has to fill the even slots of the other records.
        if (stories[kHeaders.even] || stories[kFooters.even]) result_.even_and_odd_headers = true;
    }

    ExportSections Take() { return std::move(result_); }

private:
    ExportSectionRecord MakeRecord(std::size_t index) const {
        const HostSectionHeader& header = sections_[index].header;
        ExportSectionRecord record{
            .view = &sections_[index],
            .page = PageOfSection(header, document_page_),
            .header_distance = DistanceOf(header, kHeaders, header.header_distance, header.first_header_distance),
            .footer_distance = DistanceOf(header, kFooters, header.footer_distance, header.first_footer_distance),
            .restarts_page_numbers = (header.flags & HostSectionHeader::kRestartPageNumbers) != 0};
        for (const HeaderFooterKind kind : kHeaderFooterKinds) record.stories[kind] = StoryOf(index, kind);
        // Judged before the slots are settled, so an inherited first-page story makes a title page
        // too.
        record.title_page = record.stories[kHeaders.first] || record.stories[kFooters.first];
        return record;
    }

    Story StoryOf(std::size_t index, HeaderFooterKind kind) const {
        // Inheritance follows the text, not the list: if the text goes from section 1 to 3 and 3
        // inherits, it shows the story of 1, not that of 2. For the first record there is nothing
        // before it, and the result of the reuse chain is taken.
        const bool follows_record = Inherits(sections_[index], kind) && !result_.records.empty();
        return follows_record ? result_.records.back().stories[kind] : stories_[kind][index];
    }

    std::span<const SectionView> sections_;
    const PageLayout& document_page_;
    PerHeaderFooter<std::vector<Story>> stories_;
    ExportSections result_;
    std::uint16_t last_section_ = 0;
};

ExportSections CollectRecords(const HostDocument& document, const PageLayout& document_page) {
    if (document.blocks.front().section_ranges.empty()) {
        // Static because the records keep a pointer to it after this function returns.
        static const SectionView kDefaultSection;
        RecordBuilder builder({document.sections.empty() ? &kDefaultSection : document.sections.data(), 1},
                              document_page);
        builder.AddRange(1);
        return builder.Take();
    }
    RecordBuilder builder(document.sections, document_page);
    for (const HostTextBlock& block : document.blocks) builder.AddBlock(block.section_ranges);
    return builder.Take();
}

// Gives the slot what the host shows there: its own story, else `fallback`. Without either, it has to blank out what it
// would inherit in a package.
void SettleSlot(Story& slot, Story fallback, bool would_inherit) {
    if (!IsEmptyStorySlot(slot)) return;
    if (!IsEmptyStorySlot(fallback)) {
        slot = fallback;
    } else if (would_inherit) {
        slot = &EmptyTextBlock();
    }
}

void SettleStories(ExportSections& sections, StoryFamily family) {
    const ExportSectionRecord* previous = nullptr;
    bool after_title_page = false;
    for (ExportSectionRecord& record : sections.records) {
        auto& stories = record.stories;
        // The same section once more: with all three slots null it inherits everything. Here
        // previous stays at the earlier record, which still has its stories, so the next section
        // is compared with what is really shown.
        if (previous && previous->view == record.view) {
            stories[family.usual] = stories[family.even] = stories[family.first] = nullptr;
            continue;
        }
        const auto previous_shows = [&](HeaderFooterKind kind) {
            return previous && !IsEmptyStorySlot(previous->stories[kind]);
        };
        // The usual story comes first, since the other two fall back on it.
        SettleSlot(stories[family.usual], nullptr, previous_shows(family.usual));
        if (sections.even_and_odd_headers)
            SettleSlot(stories[family.even], stories[family.usual], previous_shows(family.even));
        // Any earlier title page counts, not just the previous record's. If record 1 has a
        // first-page header, record 2 no title page and record 3 only a first-page footer, record
        // 3 would inherit the header across record 2 and has to blank it out.
        if (record.title_page) SettleSlot(stories[family.first], stories[family.usual], after_title_page);
        after_title_page |= record.title_page;
        previous = &record;
    }
}

void DropRepeatedStories(std::span<ExportSectionRecord> records, HeaderFooterKind kind) {
    Story shown = nullptr;
    for (ExportSectionRecord& record : records) {
        Story& story = record.stories[kind];
        // A null leaves the shown story as it is, as in a package. A, null, A, B, A becomes A,
        // null, null, B, A.
        if (story && std::exchange(shown, story) == story) story = nullptr;
    }
}

std::optional<std::uint16_t> FirstPageNumberIn(const ExportSectionRecord& record) {
    for (const Story story : record.stories.values) {
        // A story that was dropped is null, so its field is found only in the record that writes
        // it.
        if (!story) continue;
        const auto field = std::ranges::find(story->bag, HostFieldKind::pageNumber, &BagItem::kind);
        if (field != story->bag.end()) return static_cast<std::uint16_t>(field->parameter);
    }
    return std::nullopt;
}

// The host keeps the first number of a run of pages in the first page-number field of their headers and footers.
void FindFirstPageNumbers(std::span<ExportSectionRecord> records) {
    // The record whose run of pages still lacks its number; null once it is found, until the next
    // restart. The first record waits even without a restart flag. There must be at least one
    // record.
    ExportSectionRecord* waiting = &records.front();
    for (ExportSectionRecord& record : records) {
        if (record.restarts_page_numbers) waiting = &record;
        const auto number = waiting ? FirstPageNumberIn(record) : std::nullopt;
        if (!number) continue;
        // The number may come from a later record than the one it is given to. If the first record
        // has no restart flag and the field says 5, it now restarts at 5; if the field says 1,
        // that is the default and nothing changes.
        if (std::exchange(waiting->first_page_number, *number) != *number) waiting->restarts_page_numbers = true;
        waiting = nullptr;
    }
}

}  // namespace

PageLayout PageOfSection(const HostSectionHeader& header, const PageLayout& document_page) {
    const auto& margins = header.margins;
    // The margins are given by position, in the order left, top, right, bottom.
    return CompletePage(
        {header.page_width, header.page_height, {margins.left, margins.top, margins.right, margins.bottom}},
        document_page);
}

ExportSections BuildSectionRecords(const HostDocument& document, const PageLayout& document_page) {
    ExportSections sections = CollectRecords(document, document_page);
    SettleStories(sections, kHeaders);
    SettleStories(sections, kFooters);
    // Only after both families are settled: the fallbacks need the full stories, and settling can
    // itself put the same story or blank into several records in a row.
    for (const HeaderFooterKind kind : kHeaderFooterKinds) DropRepeatedStories(sections.records, kind);
    FindFirstPageNumbers(sections.records);
    return sections;
}

}  // namespace qn
