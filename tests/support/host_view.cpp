/*
 * Reads a host document back into plain values that tests can compare. HostView keeps its own copy
 * of the bytes, parses it and hands pointers to its blocks to the StoryView base, whose methods
 * walk those blocks in order. Each method resolves indices and ids within the block they come
 * from, and copies the text, format and names next to the record. Lookups by text or name build on
 * these lists and throw when nothing matches.
 */
#include "support/host_document.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "base/text.h"

namespace qn::test {
namespace {

// Positions count from 1, so first 1 and length 2 give the first two units. A first below 1 has to
// be caught here, as first - 1 would turn into a huge offset and substr would throw. A length past
// the end is cut off.
std::string TextOf(const HostTextBlock& block, int first, int length) {
    return length <= 0 || first < 1 ? "" : ToUtf8(std::u16string_view(block.text).substr(first - 1, length));
}

// Each NUL starts a new string, and empty ones are dropped only at the end: a, NUL, NUL, b, NUL,
// NUL gives "a", "" and "b". Splitting after the conversion works because UTF-8 has a zero byte
// for NUL alone.
std::vector<std::string> SplitStrings(std::u16string_view data) {
    std::vector<std::string> strings(1);
    for (const char unit : ToUtf8(data)) {
        if (unit == '\0') {
            strings.emplace_back();
        } else {
            strings.back().push_back(unit);
        }
    }
    while (!strings.empty() && strings.back().empty()) strings.pop_back();
    return strings;
}

// An empty text matches the first item, if there is one.
template <class Info>
Info FirstWith(const std::vector<Info>& infos, std::string_view text) {
    for (const Info& info : infos) {
        if (info.text.find(text) != std::string::npos) return info;
    }
    throw std::out_of_range("the story has no such text: " + std::string(text));
}

}  // namespace

std::string StoryView::Text() const {
    std::string text;
    for (const HostTextBlock* block : blocks_) text += TextOf(*block, 1, block->Length());
    return text;
}

std::vector<RunInfo> StoryView::Runs() const {
    std::vector<RunInfo> runs;
    for (const HostTextBlock* block : blocks_) {
        // The map is made anew for each block, so an id finds only a field of its own block. A
        // bag_id that is not in the bag, such as 0, gets a default item from operator[].
        std::map<std::uint16_t, BagItem> fields;
        for (const BagItem& item : block->bag) fields.emplace(item.id, item);
        for (const BlockRun& run : block->runs) {
            runs.push_back({run, TextOf(*block, run.first, run.length), block->FormatOf(run), fields[run.bag_id]});
        }
    }
    return runs;
}

std::vector<std::string> StoryView::RunTexts() const {
    std::vector<std::string> texts;
    for (const RunInfo& run : Runs()) texts.push_back(run.text);
    return texts;
}

std::vector<ParagraphInfo> StoryView::Paragraphs() const {
    std::vector<ParagraphInfo> paragraphs;
    for (const HostTextBlock* block : blocks_) {
        // The closing paragraph of a block is dropped only once another block follows, so that of
        // the last block stays. One that has text is kept.
        if (!paragraphs.empty() && paragraphs.back().text.empty()) paragraphs.pop_back();
        for (const BlockParagraph& paragraph : block->paragraphs) {
            const HostParaFormat& format = block->FormatOf(paragraph);
            // The end position is that of the end character, so the difference leaves it out: a
            // paragraph from 1 to 3 has two units of text.
            paragraphs.push_back({paragraph, TextOf(*block, paragraph.first, paragraph.end - paragraph.first), format,
                                  ToUtf8(block->StringAt(format.list.prefix_string)),
                                  ToUtf8(block->StringAt(format.list.suffix_string))});
        }
    }
    return paragraphs;
}

RunInfo StoryView::RunWith(std::string_view text) const {
    return FirstWith(Runs(), text);
}

ParagraphInfo StoryView::ParagraphWith(std::string_view text) const {
    return FirstWith(Paragraphs(), text);
}

// Joins the runs of a field into one entry. Runs outside fields are skipped without ending the
// entry, so b (1), d (0), e (1) gives one field with the text "be", where TextWithFields would
// show two.
std::vector<FieldInfo> StoryView::Fields() const {
    std::vector<FieldInfo> fields;
    for (const RunInfo& run : Runs()) {
        if (run.field.id == 0) continue;
        if (fields.empty() || fields.back().id != run.field.id) {
            fields.push_back({run.field, "", SplitStrings(run.field.data)});
        }
        fields.back().text += run.text;
    }
    return fields;
}

std::vector<std::vector<CellInfo>> StoryView::Rows() const {
    std::vector<std::vector<CellInfo>> rows;
    for (const HostTextBlock* block : blocks_) {
        for (const BlockRowGroup& group : block->row_groups) {
            // Cells are stored in one flat list, row after row. With 2 cells per row, cells 0 and
            // 2 start new rows.
            for (std::size_t i = 0; i < group.cells.size(); ++i) {
                const HostCellRecord& cell = group.cells[i];
                if (i % group.cells_per_row == 0) rows.emplace_back();
                // Here the last position is included, so the text of a cell keeps its final
                // paragraph end, unlike that of a paragraph. Formats count from 1, and a format of
                // 0 makes at() throw.
                rows.back().push_back({cell, TextOf(*block, cell.first, cell.last - cell.first + 1),
                                       block->cell_formats.at(cell.format - 1)});
            }
        }
    }
    return rows;
}

std::vector<NamedObject<InlineObject>> StoryView::Objects() const {
    std::vector<NamedObject<InlineObject>> objects;
    for (const HostTextBlock* block : blocks_) {
        for (const InlineObject& object : block->objects) {
            // The name is kept as an index into the strings of the block, here in the extension
            // and for positioned objects in the header.
            objects.push_back({object, ToUtf8(block->StringAt(object.extension.name))});
        }
    }
    return objects;
}

std::vector<NamedObject<PositionedObject>> StoryView::PositionedObjects() const {
    std::vector<NamedObject<PositionedObject>> objects;
    for (const HostTextBlock* block : blocks_) {
        for (const PositionedObject& object : block->positioned_objects) {
            objects.push_back({object, ToUtf8(block->StringAt(object.header.name))});
        }
    }
    return objects;
}

// The document is parsed from the copy, so the caller's buffer may go away. This needs bytes_ to
// be declared before document_. Copies of the view share both, which keeps the pointers in blocks_
// valid.
HostView::HostView(ByteView bytes)
    : bytes_(std::make_shared<const Bytes>(bytes.begin(), bytes.end())),
      document_(std::make_shared<const HostDocument>(ReadHostDocument(*bytes_))) {
    for (const HostTextBlock& block : document_->blocks) blocks_.push_back(&block);
}

StoryView HostView::Story(HeaderFooterKind kind, std::size_t section) const {
    const HostTextBlock* block = Section(section).stories[kind].block.get();
    // A missing story has to become a view without blocks: a null pointer in the list would make
    // Exists() true and be dereferenced by the other methods.
    return block == nullptr ? StoryView() : StoryView({block});
}

const HostStyleRecord& HostView::Style(std::string_view name) const {
    // Names are compared as exact UTF-16, and the first match counts. The reference points into
    // the shared document, so it lasts as long as a view that holds it.
    const auto style = std::ranges::find(Info().styles, ToUtf16(name), &HostStyle::name);
    if (style == Info().styles.end()) throw std::out_of_range("the document has no style " + std::string(name));
    return style->record;
}

std::vector<std::string> HostView::StyleNames() const {
    std::vector<std::string> names;
    for (const HostStyle& style : Info().styles) names.push_back(ToUtf8(style.name));
    return names;
}

}  // namespace qn::test
