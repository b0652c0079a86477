#include "import/features/tables/table_scanner.h"

#include <utility>

#include "hostdoc/records/block_records.h"
#include "import/parser.h"
#include "import/story.h"
#include "import/story_scanner.h"

namespace qn {

void TableScanner::Reset() {
    open_.clear();
    records_ = {};
}

void TableScanner::OnTableScanStart() {
    if (open_.size() == kMaxTableDepth) {
        parser_.Descend(Bind<&TableScanner::OnDeepTableScanChild>(this));
        return;
    }
    open_.push_back({parser_.ElementNumber(), {}});
    parser_.Descend(Bind<&TableScanner::OnTableScanContentChild>(this), Bind<&TableScanner::OnTableScanEnd>(this));
}

std::optional<TableScanRecord> TableScanner::TakeRecord(std::uint32_t key) {
    auto node = records_.extract(key);
    if (node.empty()) return std::nullopt;
    return std::move(node.mapped());
}

void TableScanner::OnTableScanContentChild() {
    switch (parser_.WordElement()) {
    case Element::tr:
        open_.back().record.rows.push_back({parser_.ElementNumber(), 0});
        parser_.Descend(Bind<&TableScanner::OnRowScanContentChild>(this), Bind<&TableScanner::OnRowScanEnd>(this));
        break;
    case Element::customXml: parser_.DescendSameHandler(); break;
    case Element::sdt: parser_.Descend(Bind<&TableScanner::OnTableScanSdtChild>(this)); break;
    default: break;
    }
}

void TableScanner::OnRowScanContentChild() {
    switch (parser_.WordElement()) {
    case Element::tc:
        ++open_.back().record.rows.back().cells;
        parser_.Descend(Bind<&StoryScanner::OnBodyScanChild>(&blocks_), Bind<&TableScanner::OnCellScanEnd>(this));
        break;
    case Element::customXml: parser_.DescendSameHandler(); break;
    case Element::sdt: parser_.Descend(Bind<&TableScanner::OnRowScanSdtChild>(this)); break;
    default: break;
    }
}

void TableScanner::OnTableScanSdtChild() {
    if (parser_.WordElement() == Element::sdtContent)
        parser_.Descend(Bind<&TableScanner::OnTableScanContentChild>(this));
}

void TableScanner::OnRowScanSdtChild() {
    if (parser_.WordElement() == Element::sdtContent) parser_.Descend(Bind<&TableScanner::OnRowScanContentChild>(this));
}

void TableScanner::OnDeepTableScanChild() {
    const Element element = parser_.WordElement();
    if (element == Element::tc) {
        parser_.Descend(Bind<&StoryScanner::OnBodyScanChild>(&blocks_));
    } else if (LeadsToDeepTableCells(element)) {
        parser_.DescendSameHandler();
    }
}

void TableScanner::OnCellScanEnd() {
    open_.back().record.cell_closing_keys.push_back(story_.paragraph_key);
}

void TableScanner::OnRowScanEnd() {
    std::vector<TableScanRecord::Row>& rows = open_.back().record.rows;
    if (rows.back().cells == 0) rows.pop_back();
}

void TableScanner::OnTableScanEnd() {
    OpenTable& table = open_.back();
    if (!table.record.rows.empty()) records_.emplace(table.key, std::move(table.record));
    open_.pop_back();
}

}  // namespace qn
