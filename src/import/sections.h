#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/vocabulary/values.h"
#include "hostdoc/host_section.h"
#include "import/properties/property_records.h"

namespace qn {

class Theme;
struct Settings;
struct Story;

// One w:sectPr. Lengths are twips.
struct SectionRecord {
    struct Column {
        std::int32_t width = 0;
        std::int32_t spacing = 0;
    };

    static constexpr std::int32_t kMaxColumns = 45;
    static constexpr std::int32_t kDefaultMargin = 1440;
    static constexpr std::int32_t kDefaultDistance = 720;

    ST_SectionMark type = ST_SectionMark::nextPage;
    ST_PageOrientation orientation = ST_PageOrientation::portrait;
    std::int32_t page_width = 12240;
    std::int32_t page_height = 15840;
    std::int32_t left_margin = kDefaultMargin;
    std::int32_t top_margin = kDefaultMargin;
    std::int32_t right_margin = kDefaultMargin;
    std::int32_t bottom_margin = kDefaultMargin;
    std::int32_t header_distance = kDefaultDistance;
    std::int32_t footer_distance = kDefaultDistance;

    std::int32_t column_count = 1;
    bool equal_columns = true;
    bool column_separator = false;
    std::int32_t column_spacing = kDefaultDistance;  // between equal columns
    std::vector<Column> columns;                     // when they are not equal

    ST_NumberFormat page_number_format = ST_NumberFormat::decimal;
    std::int32_t page_number_start = 1;
    bool restarts_page_numbers = false;

    BorderSet page_borders;
    ST_PageBorderDisplay border_display = ST_PageBorderDisplay::allPages;
    ST_PageBorderOffset border_offset = ST_PageBorderOffset::text;

    bool title_page = false;
    PerHeaderFooter<std::u16string> reference_paths;

    std::uint32_t closing_paragraph_key = 0;
    bool closing_paragraph_has_text = false;

    HostSection host;

    // Once all properties are read: repairs a page that leaves no room for text, and fills `host`.
    void Finalize(const Settings& settings, const Theme& theme);
};

// The sections of the document, and the one that the story being read belongs to. There is at least one from the end
// of the main document's scan on.
class Sections {
public:
    bool Empty() const { return records_.empty(); }
    std::size_t CurrentIndex() const { return current_; }
    const SectionRecord& Current() const { return records_.at(current_); }
    SectionRecord& Current() { return records_.at(current_); }
    bool CurrentIsLast() const { return current_ + 1 >= records_.size(); }

    std::size_t Count() const { return records_.size(); }
    SectionRecord& At(std::size_t index) { return records_.at(index); }
    const SectionRecord& At(std::size_t index) const { return records_.at(index); }
    void Select(std::size_t index) { current_ = index; }

    // Appends a section and makes it the current one.
    SectionRecord& NewSection();

    // For the final assembly.
    std::vector<HostSection> TakeHostSections();

    // Whether the paragraph being read has no text and only serves to close a section. It gets no list number.
    bool IsBareSectionBreak(const Story& story) const;

private:
    std::vector<SectionRecord> records_;
    std::size_t current_ = 0;
};

}  // namespace qn
