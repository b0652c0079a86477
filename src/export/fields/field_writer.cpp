/*
 * Writes the fields of a story as runs of w:fldChar and w:instrText, and its bookmarks as start
 * and end elements. CollectFieldRecords indexes the records of a block; WriteField looks up the
 * one for the current run and picks the form by its kind, and WriteFieldEnd finishes what open_
 * remembers. A bookmark that takes in following text is kept in bookmark_ends_ instead and
 * outlives its field until WriteBookmarkEnds reaches its end.
 */
#include "export/fields/field_writer.h"

#include <algorithm>
#include <string>

#include "base/error.h"
#include "base/location.h"
#include "base/numeric.h"
#include "base/text_cursor.h"
#include "export/body/paragraph_writer.h"
#include "export/export_context.h"
#include "export/fields/form_field_writer.h"
#include "export/fields/referenced_texts.h"
#include "export/story_state.h"
#include "hostdoc/document_setup.h"
#include "hostdoc/text/text_block.h"

namespace qn {
namespace {

// The kind takes the low eight bits and the id those above, so one id can have a record of each
// kind: id 5 with kind 3 gives 5 * 256 + 3 = 1283. The id is widened before the shift, so no bits
// are lost.
std::uint64_t KeyOf(FieldId id, HostFieldKind kind) {
    return std::uint64_t{id} << 8 | ToUnderlying(kind);
}

// Nothing when the data lacks its terminator.
std::optional<std::u16string_view> FirstString(std::u16string_view data) {
    const std::size_t end = data.find(u'\0');
    if (end == std::u16string_view::npos) return std::nullopt;
    return data.substr(0, end);
}

std::u16string_view FormatWordOf(HostListKind format) {
    switch (format) {
    case HostListKind::lowerLetter: return u"alphabetic";
    case HostListKind::upperLetter: return u"ALPHABETIC";
    case HostListKind::upperRoman: return u"ROMAN";
    case HostListKind::lowerRoman: return u"roman";
    default: return u"Arabic";
    }
}

std::u16string PageInstruction(FieldType type, std::int32_t parameter) {
    // The format is in the upper 16 bits. The cast to unsigned makes the shift bring in zeros for
    // a negative parameter too.
    const auto format = static_cast<HostListKind>(static_cast<std::uint32_t>(parameter) >> 16);
    return std::u16string(u" ").append(KeywordOf(type)).append(u" \\* ").append(FormatWordOf(format)) +
           u" \\* MERGEFORMAT";
}

// The link as one argument, with %22 for each quotation mark.
void AppendLinkArgument(std::u16string& instruction, std::u16string_view link) {
    // A quotation mark inside the link would end the quoted argument early. Links without one, the
    // usual case, are passed on without a copy.
    if (link.find(u'"') == link.npos) return AppendFieldArgument(instruction, link);
    std::u16string encoded;
    for (const char16_t unit : link) {
        if (unit == u'"') {
            encoded += u"%22";
        } else {
            encoded += unit;
        }
    }
    AppendFieldArgument(instruction, encoded);
}

// `reference` is a location, a '#' with an anchor, or both. Nothing when it is neither.
void AppendHyperlinkInstruction(std::u16string& instruction, std::u16string_view reference) {
    TextCursor text(reference);
    // For a.htm#top the link is a.htm and the rest, top, goes behind \l. For #top the link is
    // empty and only the \l part is written.
    const std::u16string_view link = text.TakeDelimited(u'#');
    if (link.empty() && text.AtEnd()) return;
    instruction += u"HYPERLINK";
    if (!link.empty()) AppendLinkArgument(instruction += u' ', link);
    if (!text.AtEnd()) AppendFieldArgument(instruction += u" \\l ", text.Rest());
}

std::u16string JoinTokens(std::u16string_view data) {
    TextCursor tokens(data);
    // The tokens REF, Mark and \h become the instruction REF Mark \h.
    std::u16string instruction(tokens.TakeDelimited(u'\0'));
    while (tokens.Peek() != u'\0') instruction.append(u" ").append(tokens.TakeDelimited(u'\0'));
    return instruction;
}

// Entries of an index or a table of contents, and the data of converters, are never shown.
bool HasResult(FieldType type) {
    return type != FieldType::indexEntry && type != FieldType::contentsEntry && type != FieldType::privateData;
}

}  // namespace

void FieldWriter::CollectFieldRecords() {
    records_.clear();
    marks_written_.clear();
    // The first record wins when two share id and kind. The map points into the block's bag, so it
    // must be filled again before another block is walked.
    for (const BagItem& item : story_.Block().bag) records_.try_emplace(KeyOf(item.id, item.kind), &item);
}

void FieldWriter::WriteMarksBefore(CXmlNode container, std::uint32_t position) {
    const std::vector<BlockRun>& runs = story_.Block().runs;
    // The search relies on the runs being in order of position. Runs of no length stand before the
    // run that holds the character at the same position, and the loop stops at that one.
    auto run = std::ranges::lower_bound(runs, position, {}, [](const BlockRun& each) { return each.first.Get(); });
    for (; run != runs.end() && run->first == position && run->length == 0; ++run) {
        const BagItem* record = FindRecord(run->bag_id, run->field_kind);
        // Other fields without text are passed over here and left to WriteField.
        if (record == nullptr || record->kind != HostFieldKind::bookmark) continue;
        if (const auto id = AddBookmarkStart(container, record->data)) {
            container.AddChild(Element::bookmarkEnd).SetAttr(Attribute::id, *id);
            // WriteField checks this set, so that the walk does not start the same bookmark a
            // second time.
            marks_written_.insert(run->bag_id);
        }
    }
}

const BagItem* FieldWriter::FindRecord(std::uint16_t id, HostFieldKind kind) const {
    const auto found = records_.find(KeyOf(id, kind));
    return found == records_.end() ? nullptr : found->second;
}

std::u16string_view FieldWriter::GenericFieldData(std::uint16_t id) const {
    const BagItem* record = FindRecord(id, HostFieldKind::generic);
    return record == nullptr ? std::u16string_view() : record->data;
}

void FieldWriter::WriteField(CXmlNode container) {
    // Set before the lookup, so OpenFieldId names the field even if no record is found and nothing
    // is written for it.
    open_.id = story_.run.bag_id;
    const BagItem* record = open_.id == 0 ? nullptr : FindRecord(open_.id, story_.run.field_kind);
    if (record == nullptr) return;
    switch (record->kind) {
    case HostFieldKind::externalLink:
    case HostFieldKind::anchorLink: WriteHyperlink(container, record->kind, record->Text()); break;
    case HostFieldKind::pageNumber:
        WriteComplexField(container, PageInstruction(FieldType::page, record->parameter));
        break;
    case HostFieldKind::pageCount:
        WriteComplexField(container, PageInstruction(FieldType::numPages, record->parameter));
        break;
    case HostFieldKind::bookmark:
        if (!marks_written_.contains(open_.id)) WriteBookmarkStart(container, record->data);
        break;
    case HostFieldKind::generic: WriteKeywordField(container, record->data); break;
    case HostFieldKind::instruction: WriteInstructionField(container, record->data); break;
    default: break;
    }
}

void FieldWriter::WriteFieldEnd(CXmlNode container) {
    if (open_.bookmark_id) container.AddChild(Element::bookmarkEnd).SetAttr(Attribute::id, *open_.bookmark_id);
    if (open_.begun) WriteFldChar(container, ST_FldCharType::end);
    // The reset makes a second call write nothing and gives the next WriteField a clean state.
    open_ = {};
}

// The host keeps a bookmark as a place. Where the text there begins with what a reference to it last showed, the
// bookmark takes that text in again, so that a reader who updates the reference sees it unchanged.
void FieldWriter::WriteBookmarkStart(CXmlNode container, std::u16string_view data) {
    const auto id = AddBookmarkStart(container, data);
    if (!id) return;
    const std::uint32_t position = story_.position;
    // Keeps the subtraction below from wrapping around when the paragraph ends before the
    // position.
    const std::uint32_t end = std::max(story_.paragraph.end, position);
    // Positions count from 1 and the string from 0, and the character at the end position is left
    // out. With position 11 and end 20, the view starts at index 10 and has 9 characters, those at
    // 11 to 19.
    const std::u16string_view text = std::u16string_view(story_.Block().text).substr(position - 1, end - position);
    const std::size_t extent = context_.referenced_texts.TakeExtent(UpToTerminator(data), text);
    if (extent == 0) {
        // No reference showed this text, so the bookmark ends together with its field.
        open_.bookmark_id = id;
    } else {
        // With position 11 and an extent of 4 the bookmark holds 11 to 14 and ends before 15.
        bookmark_ends_.emplace(position + static_cast<std::uint32_t>(extent), *id);
    }
}

void FieldWriter::WriteBookmarkEnds(CXmlNode container, std::uint32_t position) {
    // The map is ordered by position, so the first entry is the nearest end. Several bookmarks may
    // end at one place, and ends that the walk has already passed are caught as well.
    while (!bookmark_ends_.empty() && bookmark_ends_.begin()->first <= position) {
        container.AddChild(Element::bookmarkEnd).SetAttr(Attribute::id, bookmark_ends_.begin()->second);
        bookmark_ends_.erase(bookmark_ends_.begin());
    }
}

// Answers the id of the bookmark, or nothing when its record names none.
std::optional<std::uint32_t> FieldWriter::AddBookmarkStart(CXmlNode container, std::u16string_view data) {
    const auto name = FirstString(data);
    if (!name || name->empty()) return std::nullopt;
    // The counter belongs to the export context, not to this writer, so it goes on from block to
    // block. A record without a name uses up no id.
    const std::uint32_t id = context_.next_bookmark_id++;
    container.AddChild(Element::bookmarkStart).SetAttr(Attribute::id, id).SetAttr(Attribute::name, *name);
    return id;
}

void FieldWriter::WriteHyperlink(CXmlNode container, HostFieldKind kind, std::u16string_view text) {
    std::u16string_view reference = text;
    // A text that already begins with # is taken as an anchor whatever the kind. Otherwise an
    // anchor link gets the sign put before it, so top becomes #top, and an external link is made
    // relative to the document's location.
    if (!text.starts_with(u'#')) {
        if (kind == HostFieldKind::anchorLink) {
            reference_.assign(1, u'#').append(text);
        } else {
            reference_ = MakeRelativeLocation(text, context_.setup.location);
        }
        reference = reference_;
    }
    // The helper only appends, so what the last hyperlink left has to go first. If it stays empty,
    // no field is begun and only the result text remains.
    instruction_.clear();
    AppendHyperlinkInstruction(instruction_, reference);
    if (!instruction_.empty()) WriteComplexField(container, instruction_);
}

void FieldWriter::WriteInstructionField(CXmlNode container, std::u16string_view data) {
    const auto instruction = FirstString(data);
    if (!instruction) return;
    // Data without a terminator were skipped above, but an instruction that is present and empty
    // counts as an error.
    Require(!instruction->empty());
    WriteComplexField(container, *instruction);
}

void FieldWriter::WriteKeywordField(CXmlNode container, std::u16string_view data) {
    constexpr std::size_t kShortestData = 3;  // a letter and two terminators
    const auto keyword = FirstString(data);
    if (!keyword || data.size() < kShortestData) return;
    const FieldType type = FieldTypeFromName(*keyword);
    // Objects and content controls are not fields in a package.
    if (type == FieldType::unknown || type == FieldType::embed || type == FieldType::shape || IsContentControl(type)) {
        return;
    }
    // The text of a form field follows the keyword and its terminator: after a keyword of 8
    // letters it starts at index 9.
    if (IsFormField(type)) return WriteFormField(container, type, data.substr(keyword->size() + 1));

    WriteBegin(container);
    WriteInstrText(container, JoinTokens(data));
    // Without a separator the field has an instruction and no result; WriteFieldEnd still adds the
    // end.
    if (HasResult(type)) WriteFldChar(container, ST_FldCharType::separate);
}

void FieldWriter::WriteFormField(CXmlNode container, FieldType type, std::u16string_view text) {
    WriteFormFieldData(WriteBegin(container), type, ParseFormFieldText(type, text));
    WriteInstrText(container, KeywordOf(type));
    // The state of a check box or drop-down is in its w:ffData, so only a text field gets a
    // separator and a result.
    open_.skips_result = type != FieldType::formText;
    if (!open_.skips_result) WriteFldChar(container, ST_FldCharType::separate);
}

void FieldWriter::WriteComplexField(CXmlNode container, std::u16string_view instruction) {
    // Begin, instruction and separator go out together; the walk then adds the result and
    // WriteFieldEnd the end.
    WriteBegin(container);
    WriteInstrText(container, instruction);
    WriteFldChar(container, ST_FldCharType::separate);
}

CXmlNode FieldWriter::WriteBegin(CXmlNode container) {
    // Tells WriteFieldEnd that an end is due. The node is returned because form fields hang their
    // w:ffData on it.
    open_.begun = true;
    return WriteFldChar(container, ST_FldCharType::begin);
}

CXmlNode FieldWriter::WriteFldChar(CXmlNode container, ST_FldCharType type) const {
    return paragraphs_.OpenRun(container).AddChild(Element::fldChar).SetAttr(Attribute::fldCharType, type);
}

void FieldWriter::WriteInstrText(CXmlNode container, std::u16string_view instruction) {
    // PAGE is written with a space on either side, and xml:space keeps those spaces from being
    // dropped by a reader. The instruction must not be a view of instruction_text_, which is
    // overwritten here.
    instruction_text_.assign(1, u' ').append(instruction) += u' ';
    paragraphs_.OpenRun(container)
        .AddChild(Element::instrText)
        .SetAttr(Namespace::xml, Attribute::space, XmlSpace::preserve)
        .SetText(instruction_text_);
}

}  // namespace qn
