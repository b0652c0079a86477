#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "base/xml/node.h"
#include "export/features/content_controls/content_control_scan.h"

namespace qn {

struct StoryState;
class FieldWriter;

// Puts a w:sdt back around the content of each content control of one story. The walker and the table writer call it
// wherever one could begin or end, and it does nothing where none does.
//
// A `depth` is the number of tables around the place. Controls around paragraphs, rows and cells move
// StoryState::container.
class ContentControlWriter {
public:
    ContentControlWriter(StoryState& story, FieldWriter& fields) : story_(story), fields_(fields) {}

    // After the block's tables and field records are collected. `tables` is the root of its tree, or null.
    void BeginBlock(const fltexp::FE_TABLE* tables);

    // Before a w:p or w:tbl is added. The new table itself does not count towards `depth`.
    void BeginBlockSdt(std::uint32_t depth);
    // Before a w:tr or w:tc is added, with the positions of its first and last character.
    void BeginRowSdt(std::uint32_t depth, std::uint32_t first, std::uint32_t last);
    void BeginCellSdt(std::uint32_t depth, std::uint32_t first, std::uint32_t last);

    // At the end of a paragraph, and each time the container has gone up out of a w:tc, w:tr or w:tbl.
    void CloseSdt();

    // Whenever the field changes to that of the current run. Answers the new run container: the w:sdtContent of a
    // control that begins here, else `paragraph`. So a control of runs ends with its field or with its paragraph.
    CXmlNode BeginRunSdt(CXmlNode paragraph);
    // Whether a run with this field would begin a control there.
    bool BeginsRunSdt(std::uint16_t field_id) const { return controls_.around_runs.contains(field_id); }

private:
    void BeginAround(FieldType type, std::uint32_t depth, std::uint32_t first, std::optional<std::uint32_t> last);
    CXmlNode WriteSdtStart(CXmlNode container, std::uint16_t field_id) const;
    void CarryOverOpenSdt();
    void Adopt(const SdtExtent& extent);
    void LeaveSdt();

    StoryState& story_;
    FieldWriter& fields_;
    BlockControls controls_;
    std::size_t next_ = 0;  // the first of controls_.enclosing that has not been passed
    SdtExtent open_;
    CXmlNode open_content_;  // null when no enclosing control is open
};

}  // namespace qn
