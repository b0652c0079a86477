/*
 * Opens and closes content controls by switching the story's container to the control's content
 * element and back. BeginBlock scans the block for them; the Begin calls then use up the enclosing
 * ones in text order through next_, while those around runs are looked up by id. One enclosing
 * control at most is open at a time, held in open_content_ and open_, and it may stay open across
 * blocks.
 */
#include "export/features/content_controls/content_control_writer.h"

#include <limits>

#include "base/text_cursor.h"
#include "export/features/content_controls/sdt_code_stream.h"
#include "export/fields/field_writer.h"
#include "export/story_state.h"

namespace qn {
namespace {

// No position is greater, so CloseSdt leaves such a control open.
constexpr std::uint32_t kEndsInLaterBlock = std::numeric_limits<std::uint32_t>::max();

bool IsTopLevelBlock(const SdtExtent& control) {
    return control.type == FieldType::sdtBlock && control.depth == 0;
}

}  // namespace

void ContentControlWriter::BeginBlock(const fltexp::FE_TABLE* tables) {
    controls_ = FindContentControls(story_.Block(), fields_, tables);
    next_ = 0;
    if (open_content_) CarryOverOpenSdt();
}

// The control goes on where it can do so outside any table. It is not opened a second time.
void ContentControlWriter::CarryOverOpenSdt() {
    // The id is dropped here and its enclosing entry is used up below, even if it is not adopted,
    // so nothing in this block can open it again.
    controls_.around_runs.erase(open_.field_id);
    if (!controls_.enclosing.empty() && controls_.enclosing[0].field_id == open_.field_id) {
        const SdtExtent& rest = controls_.enclosing[next_++];
        if (IsTopLevelBlock(rest)) return Adopt(rest);
    }
    LeaveSdt();
}

void ContentControlWriter::BeginBlockSdt(std::uint32_t depth) {
    BeginAround(FieldType::sdtBlock, depth, story_.position, std::nullopt);
}

void ContentControlWriter::BeginRowSdt(std::uint32_t depth, std::uint32_t first, std::uint32_t last) {
    BeginAround(FieldType::sdtRow, depth, first, last);
}

void ContentControlWriter::BeginCellSdt(std::uint32_t depth, std::uint32_t first, std::uint32_t last) {
    BeginAround(FieldType::sdtCell, depth, first, last);
}

void ContentControlWriter::BeginAround(FieldType type, std::uint32_t depth, std::uint32_t first,
                                       std::optional<std::uint32_t> last) {
    // A control whose start has been passed is given up.
    while (next_ < controls_.enclosing.size() && controls_.enclosing[next_].first < first) ++next_;
    // next_ stays put here; a control that starts inside the open one is skipped by a later call,
    // once its start has been passed.
    if (open_content_ || next_ == controls_.enclosing.size()) return;
    const SdtExtent& control = controls_.enclosing[next_];
    if (control.type != type || control.depth != depth || control.first != first) return;
    if (last && control.last != *last) return;

    // Moves on before the XML is read, so an unusable control is not tried again.
    ++next_;
    // Has to come before the container changes, so that these marks land outside the control.
    if (type == FieldType::sdtBlock) fields_.WriteMarksBefore(story_.container, first);
    open_content_ = WriteSdtStart(story_.container, control.field_id);
    if (!open_content_) return;
    story_.container = open_content_;
    Adopt(control);
}

void ContentControlWriter::Adopt(const SdtExtent& extent) {
    open_ = extent;
    // Positions start again in each block, so an end in a later block cannot be stated as one of
    // this block.
    if (extent.reaches_block_end && IsTopLevelBlock(extent) && story_.FirstRunHasBag(extent.field_id)) {
        open_.last = kEndsInLaterBlock;
    }
}

void ContentControlWriter::CloseSdt() {
    if (!open_content_ || story_.container != open_content_) return;
    // The position is already past the paragraph: with last at 20, a paragraph that ends at 20
    // leaves it at 21, which closes the control.
    if (open_.type != FieldType::sdtBlock || story_.position > open_.last) LeaveSdt();
}

void ContentControlWriter::LeaveSdt() {
    // Two levels up: from the content to the control, then to what holds it.
    story_.container = open_content_.Parent().Parent();
    open_content_ = {};
}

CXmlNode ContentControlWriter::BeginRunSdt(CXmlNode paragraph) {
    const std::uint16_t id = story_.run.bag_id;
    // Erasing the id lets only the first of the control's runs open it.
    const CXmlNode content = controls_.around_runs.erase(id) != 0 ? WriteSdtStart(paragraph, id) : CXmlNode();
    return content ? content : paragraph;
}

// Answers the w:sdtContent, or null when the stored XML is unusable.
CXmlNode ContentControlWriter::WriteSdtStart(CXmlNode container, std::uint16_t field_id) const {
    TextCursor data(fields_.GenericFieldData(field_id));
    data.TakeDelimited(u'\0');  // the keyword
    const auto properties = SdtCodeStream::LoadSdtXml(data.Rest());
    return properties ? properties->ReplaySdtCode(container).AddChild(Element::sdtContent) : CXmlNode();
}

}  // namespace qn
