#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/vocabulary/values.h"
#include "base/xml/node.h"
#include "hostdoc/records/block_records.h"
#include "hostdoc/records/field_types.h"

namespace qn {

struct BagItem;
struct ExportContext;
struct StoryState;
class ParagraphWriter;

// Writes the host's fields of one story: bookmarks as such, all others as complex fields. The walker writes the result
// between WriteField and WriteFieldEnd. A field whose record is missing or unusable leaves only that text.
class FieldWriter {
public:
    FieldWriter(ExportContext& context, const StoryState& story, const ParagraphWriter& paragraphs)
        : context_(context), story_(story), paragraphs_(paragraphs) {}

    // At the start of each block.
    void CollectFieldRecords();

    // The data of the block's generic field of that id; empty when there is none.
    std::u16string_view GenericFieldData(std::uint16_t id) const;

    // Opens the field of the current run, if it has one. No field may be open.
    void WriteField(CXmlNode run_container);
    // Does nothing when no field is open.
    void WriteFieldEnd(CXmlNode run_container);

    // Writes the bookmarks around nothing at `position` that come before its first character, which the walk then
    // leaves out: a control of blocks that begins there would hold them, and a field inside one is not read back.
    void WriteMarksBefore(CXmlNode container, std::uint32_t position);

    // A bookmark that a reference showed the text of ends after that text, by WriteBookmarkEnds. The first position
    // before which one of those still open ends, if any.
    std::optional<std::uint32_t> NextBookmarkEnd() const {
        return bookmark_ends_.empty() ? std::nullopt : std::optional(bookmark_ends_.begin()->first);
    }
    // Ends those that end before `position` or there.
    void WriteBookmarkEnds(CXmlNode container, std::uint32_t position);

    // 0 when no field is open.
    std::uint16_t OpenFieldId() const { return open_.id; }
    // A check box or drop-down has no result in a package, so its characters are not written.
    bool SkipsResult() const { return open_.skips_result; }

private:
    struct OpenField {
        std::uint16_t id = 0;
        bool begun = false;  // a w:fldChar waits for its end
        bool skips_result = false;
        std::optional<std::uint32_t> bookmark_id;
    };

    const BagItem* FindRecord(std::uint16_t id, HostFieldKind kind) const;

    void WriteBookmarkStart(CXmlNode container, std::u16string_view data);
    std::optional<std::uint32_t> AddBookmarkStart(CXmlNode container, std::u16string_view data);
    void WriteHyperlink(CXmlNode container, HostFieldKind kind, std::u16string_view text);
    void WriteInstructionField(CXmlNode container, std::u16string_view data);
    void WriteKeywordField(CXmlNode container, std::u16string_view data);
    void WriteFormField(CXmlNode container, FieldType type, std::u16string_view text);

    void WriteComplexField(CXmlNode container, std::u16string_view instruction);
    CXmlNode WriteBegin(CXmlNode container);
    void WriteInstrText(CXmlNode container, std::u16string_view instruction);
    CXmlNode WriteFldChar(CXmlNode container, ST_FldCharType type) const;

    ExportContext& context_;
    const StoryState& story_;
    const ParagraphWriter& paragraphs_;
    std::unordered_map<std::uint64_t, const BagItem*> records_;  // by id and kind
    OpenField open_;
    std::unordered_set<std::uint16_t> marks_written_;  // ids of the block's bookmarks written before their place
    std::multimap<std::uint32_t, std::uint32_t> bookmark_ends_;  // the bookmark's id by the position before its end
    // Taken again for each field, so that most need no allocation.
    std::u16string reference_;
    std::u16string instruction_;
    std::u16string instruction_text_;
};

}  // namespace qn
