/*
 * Gives the tests a text buffer with short calls to fill it, and writes it out to be read back.
 * The calls append text in the formats that `font`, `para` and `color` hold at that moment, and
 * take their positions from the buffer's current length. Write and WriteHeader add the story's
 * terminator, turn the buffer into block records and wrap these in a minimal document for
 * HostView. The records stay in `records`, where tests look for the anchors, which are not part of
 * the block's bytes.
 */
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "base/zip/zip_package.h"
#include "hostdoc/objects/object_record_writer.h"
#include "hostdoc/text/string_table.h"
#include "hostdoc/text/text_buffer.h"
#include "support/host_document.h"
#include "support/result_code.h"

namespace qn::test {

// Fills a story buffer as the import does, and reads back what it writes.
class StoryFixture : public testing::Test {
protected:
    // One run in the current formats. Each '\n' closes a paragraph.
    void Add(std::string_view text, FieldId field = 0) {
        // The text is walked in UTF-16 units, as positions count them, so a character outside the
        // basic plane takes two.
        for (const char16_t unit : ToUtf16(text)) {
            buffer.Append(unit);
            if (unit == kParagraphEnd) buffer.AddParagraph(para, 0, label_strings);
        }
        // The run comes last and covers the units appended since the run before. With an empty
        // text it is an empty run, which can still mark a field.
        buffer.AppendRun({.color = color, .field = field}, font);
    }

    void AddField(FieldId id, std::string_view text, std::u16string_view data = u"data",
                  HostFieldKind kind = HostFieldKind::generic) {
        // If the id already has an entry, that one keeps its data, and the new run refers to it.
        buffer.SetBagEntry(BagItem::WithText(id, kind, data));
        Add(text, id);
    }

    // `size` counts the paragraph end.
    static std::string Line(std::size_t size) { return std::string(size - 1, 'x') + '\n'; }
    void AddLineUpTo(std::int32_t end) { Add(Line(end - buffer.Length())); }

    void AddRowUpTo(std::int32_t end, const HostCellFormat& format = {}) {
        buffer.AddTableRow(1, 1);
        // The cell's first position is taken before the text is added, while the length still ends
        // just before the row.
        buffer.AddCell({.first = buffer.Length() + 1, .last = end}, format);
        AddLineUpTo(end);
    }

    void AddPicture(std::int32_t width) {
        Add("\1");
        // The length now includes the picture's own character, so it is the position of that
        // character.
        buffer.Pictures().push_back({.position = buffer.Length(), .width = width});
    }

    // The buffer's runs, divided by '|'.
    std::string Runs() const {
        std::string texts;
        for (const FormatRun& run : buffer.Runs()) {
            // `run.first` counts from 1, iterators from 0.
            const auto first = buffer.Content().text.begin() + (run.first - 1);
            texts += ToUtf8(std::u16string(first, first + run.length)) + '|';
        }
        return texts;
    }

    HostView Write() {
        EndStory();
        records = buffer.WriteBlocks(objects, strings);
        return ViewOfRecords();
    }

    HostView WriteHeader() {
        EndStory();
        records = {buffer.WriteBlock(objects, strings)};
        return ViewOfRecords();
    }

    static std::vector<int> Lengths(const HostView& view) {
        std::vector<int> lengths;
        for (const HostTextBlock& block : view.Document().blocks) lengths.push_back(block.Length());
        return lengths;
    }

    CTextBuffer buffer;
    // The formats below last until a test changes them, also from one story to the next.
    FontRec font;
    HostParaFormat para;
    ListLabelStrings label_strings;  // of the list of `para`
    std::uint32_t color = kHostAutoColor;
    ZipPackage package;
    StringTable strings;
    // Members are initialised in the order of their declaration, so `package` and `strings` must
    // stand above this one.
    ObjectRecordWriter objects{package, strings};
    std::vector<StoryRecord> records;

private:
    void EndStory() {
        // The terminator gets a paragraph but no run. A buffer without text therefore still has no
        // runs when it is written.
        buffer.Append(kStoryEnd);
        buffer.AddParagraph({}, 0);
    }

    HostView ViewOfRecords() const {
        Bytes bytes;
        AppendRecord(bytes, HostDocumentHeader{.blocks = static_cast<std::uint16_t>(records.size())});
        for (const StoryRecord& record : records) AppendBytes(bytes, record.block);
        bytes.resize(bytes.size() + 10);  // no document information and no sections
        return HostView(bytes);
    }
};

}  // namespace qn::test
