/*
 * Builds host documents in memory for tests, in two stages. BlockBuilder collects text, runs,
 * paragraphs, fields, cells and objects into one block, stamping each with the pen values current
 * at that moment. HostBuilder serializes finished blocks and writes them out with document info
 * and sections. Positions and format indices in a block count from 1, and AddRun and
 * CloseParagraph keep them in step with the text, so text should be added through AddRun.
 */
#include "support/host_document.h"

#include <algorithm>

#include "base/numeric.h"
#include "base/text.h"

namespace qn::test {
namespace {

// Answers a 1-based index, which leaves 0 free to mean none. With items A and B, looking for B
// gives 2, while C is appended and gives 3. Equal items share one entry.
template <class T>
std::uint16_t FindOrAdd(std::vector<T>& items, const T& item) {
    const std::size_t index = std::ranges::find(items, item) - items.begin();
    if (index == items.size()) items.push_back(item);
    return Narrow<std::uint16_t>(index + 1);
}

}  // namespace

// The pen is set up before the text is added, because a paragraph end within the text already
// stores the paragraph format.
BlockBuilder::BlockBuilder(std::string_view text)
    : font(EmptyTextBlock().char_formats.front()), para(EmptyTextBlock().para_formats.front()) {
    block_.flags =
        HostBlockHeader::kListFormats | HostBlockHeader::kRunExtensions | HostBlockHeader::kParagraphExtensions;
    para.list.kind = HostListKind::none;
    cell.shading = kHostNoBackground;
    cell.border_colors = {kHostAutoColor, kHostAutoColor, kHostAutoColor, kHostAutoColor};
    Text(text);
}

BlockBuilder& BlockBuilder::Text(std::string_view text) {
    if (!text.empty()) AddRun(ToUtf16(text));
    return *this;
}

// Adds a bag item and a run that points to it. Ids count from 1, so a bag_id of 0 stays outside
// fields. The run is added even for an empty text, with length 0.
BlockBuilder& BlockBuilder::Field(HostFieldKind kind, const std::vector<std::string>& data, std::string_view text,
                                  std::int32_t parameter) {
    const auto id = Narrow<std::uint16_t>(block_.bag.size() + 1);
    BagItem item{id, kind, parameter};
    // The strings a and b are stored as a, NUL, b, NUL; a generic field has a second NUL at the
    // end.
    for (const std::string& string : data) item.data += ToUtf16(string) + u'\0';
    if (kind == HostFieldKind::generic) item.data += u'\0';
    block_.bag.push_back(item);

    // The whole run pen is saved and put back, so that text added later does not fall into this
    // field.
    const BlockRun outside = run;
    run.bag_id = id;
    run.field_kind = kind;
    AddRun(ToUtf16(text));
    run = outside;
    return *this;
}

// The first row sets the number of cells per row, so the others must be as long, and an empty list
// throws at rows.at(0). Cells A and B at the start of a block get positions 1 to 2 and 3 to 4,
// each including its paragraph end. With the default width their left edges are 0 and 2000.
BlockBuilder& BlockBuilder::Rows(const std::vector<std::vector<std::string>>& rows, std::int32_t cell_width) {
    BlockRowGroup group{Narrow<std::uint16_t>(rows.size()), Narrow<std::uint16_t>(rows.at(0).size())};
    for (const std::vector<std::string>& row : rows) {
        std::int32_t left = 0;
        for (const std::string& text : row) {
            const std::uint16_t first = NextPosition();
            Text(text + '\n');
            group.cells.push_back({first, Narrow<std::uint16_t>(block_.text.size()), left, cell_width,
                                   FindOrAdd(block_.cell_formats, cell)});
            left += cell_width;
        }
    }
    block_.row_groups.push_back(group);
    return *this;
}

BlockBuilder& BlockBuilder::Object(const HostObjectHeader& header, ByteView payload, std::string_view name) {
    block_.objects.push_back({header, {.name = String(name)}, Keep(payload)});
    // The object takes up one character of the text, so objects and their anchors are in the same
    // order.
    AddRun({&kObjectAnchor, 1});
    return *this;
}

BlockBuilder& BlockBuilder::Positioned(HostObjectHeaderEx header, ByteView payload, std::string_view name) {
    // This replaces whatever anchor the caller has set. No character is added to the text.
    header.anchor = ParagraphStart();
    header.name = String(name);
    block_.positioned_objects.push_back({header, Keep(payload)});
    return *this;
}

BlockBuilder& BlockBuilder::Section(std::uint16_t number) {
    std::vector<SectionRange>& ranges = block_.section_ranges;
    // Text that came before the first call belongs to section 1. After "ab\n", Section(2) makes a
    // range of section 1 from 1 to 3 and opens one of section 2 at 4, whose end stays unset until
    // the next call or Build.
    if (ranges.empty() && NextPosition() != 1) ranges.push_back({.section = 1, .first = 1});
    if (!ranges.empty()) ranges.back().last = Narrow<std::uint16_t>(block_.text.size());
    ranges.push_back({.section = number, .first = NextPosition()});
    return *this;
}

std::uint16_t BlockBuilder::String(std::string_view text) {
    return text.empty() ? 0 : FindOrAdd(block_.strings, ToUtf16(text));
}

// Works on a copy, so the builder can be extended and built again. The copy shares payloads_,
// which keeps the payload views of the result valid after the copy is gone.
HostTextBlock BlockBuilder::Build() const {
    BlockBuilder finished = *this;
    HostTextBlock& block = finished.block_;
    // A block without runs gets an empty one, so that it still has a character format. This comes
    // before the terminator, which belongs to no run, so that the run starts at 1.
    if (block.runs.empty()) finished.AddRun({});
    block.text.push_back(kStoryEnd);
    finished.CloseParagraph();
    if (!block.section_ranges.empty()) block.section_ranges.back().last = block.paragraphs.back().end;
    return block;
}

std::uint16_t BlockBuilder::NextPosition() const {
    return Narrow<std::uint16_t>(block_.text.size() + 1);
}

std::uint16_t BlockBuilder::ParagraphStart() const {
    return Narrow<std::uint16_t>(block_.paragraphs.empty() ? 1 : block_.paragraphs.back().end + 1);
}

// One run may span several paragraphs. Its start is taken before the text grows: "a\nb" in an
// empty block gives a run at 1 of length 3 and closes one paragraph, from 1 to 2.
void BlockBuilder::AddRun(std::u16string_view text) {
    BlockRun& added = block_.runs.emplace_back(run);
    added.format = FindOrAdd(block_.char_formats, font);
    added.first = NextPosition();
    added.length = Narrow<std::uint16_t>(text.size());
    for (const char16_t unit : text) {
        block_.text.push_back(unit);
        if (unit == kParagraphEnd) CloseParagraph();
    }
}

// The format is that of the pen when the paragraph ends, so a change to para midway applies to the
// whole paragraph.
void BlockBuilder::CloseParagraph() {
    block_.paragraphs.push_back(
        {{FindOrAdd(block_.para_formats, para), ParagraphStart(), Narrow<std::uint16_t>(block_.text.size())},
         {.style = paragraph_style}});
}

ByteView BlockBuilder::Keep(ByteView payload) {
    // A deque does not move its elements when it grows at the end, so earlier views stay valid.
    return payloads_->emplace_back(payload.begin(), payload.end());
}

// The block is serialized at once, so its payloads need not outlive this call and later changes to
// it have no effect.
HostBuilder& HostBuilder::Block(const HostTextBlock& block) {
    blocks_.push_back(SerializeBlock(block));
    return *this;
}

HostStyleRecord& HostBuilder::Style(std::string_view name, HostStyleKind kind) {
    const HostStyleRecord record{.kind = kind,
                                 .font = EmptyTextBlock().char_formats.front(),
                                 .color = kHostAutoColor,
                                 .background = kHostNoBackground,
                                 .paragraph = EmptyTextBlock().para_formats.front()};
    styles.push_back({record, ToUtf16(name)});
    // The reference survives later calls, because styles is a deque and grows only at the end
    // here.
    return styles.back().record;
}

// Sizes are in twips, 1440 to an inch: 12240 by 15840 is 8.5 by 11 inches. Asking for index 2
// first adds sections 0, 1 and 2.
HostSection& HostBuilder::Section(std::size_t index) {
    constexpr HostSectionHeader kLetter{.header_distance = 720,
                                        .first_header_distance = 720,
                                        .footer_distance = 720,
                                        .first_footer_distance = 720,
                                        .page_width = 12240,
                                        .page_height = 15840,
                                        .margins = {1440, 1440, 1440, 1440},
                                        .flags = HostSectionHeader::kPortrait | HostSectionHeader::kNewPage |
                                                 HostSectionHeader::kContinuePageNumbers |
                                                 HostSectionHeader::kEqualColumns};
    while (sections_.size() <= index) sections_.push_back({kLetter});
    return sections_[index];
}

HostBuilder& HostBuilder::Story(HeaderFooterKind kind, const HostTextBlock& block, std::size_t section) {
    // A second story of the same kind in a section replaces the first.
    Section(section).stories[kind].own = StoryRecord{SerializeBlock(block)};
    return *this;
}

// The styles go into a copy of info, which leaves the builder unchanged. The block count in the
// header must match the blocks that follow it.
Bytes HostBuilder::Build() const {
    HostDocInfo with_styles = info;
    with_styles.SetStyleBlock(std::vector(styles.begin(), styles.end()));

    Bytes out;
    AppendRecord(out, HostDocumentHeader{.blocks = Narrow<std::uint16_t>(blocks_.size())});
    for (const Bytes& block : blocks_) AppendBytes(out, block);
    AppendRecord(out, kEndOfBlocks);
    with_styles.Write(out);
    WriteSections(out, std::vector(sections_.begin(), sections_.end()));
    return out;
}

}  // namespace qn::test
