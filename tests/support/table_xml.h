/*
 * Builds WordprocessingML tables as strings from the inside out: property elements go into the
 * properties argument of a cell, row or table, cells are joined into a row and rows into a table.
 * These helpers neither check nor escape what they are given, so the caller answers for matching
 * spans, merges and grid.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/docx.h"

// The XML of tables, for Docx.

namespace qn::test {

// Without w:val a merge element means continue, so the short forms extend the merge that a restart
// above or to the left began.
inline const std::string kRestart = R"(<w:vMerge w:val="restart"/>)";
inline const std::string kContinue = "<w:vMerge/>";
inline const std::string kHRestart = R"(<w:hMerge w:val="restart"/>)";
inline const std::string kHContinue = "<w:hMerge/>";

// <w:name>content</w:name>
inline std::string Wrap(const std::string& name, const std::string& content) {
    return "<w:" + name + ">" + content + "</w:" + name + ">";
}

inline std::string Span(long long columns) {
    return R"(<w:gridSpan w:val=")" + std::to_string(columns) + R"("/>)";
}

// Width("tcW", 2400) gives <w:tcW w:w="2400" w:type="dxa"/>, a width in twips.
inline std::string Width(const std::string& element, long long value, const std::string& type = "dxa") {
    return "<w:" + element + R"( w:w=")" + std::to_string(value) + R"(" w:type=")" + type + R"("/>)";
}

// One side of a w:tblBorders or w:tcBorders. It is 2.5 twips wide for each unit of `size`.
inline std::string Line(const std::string& side, int size, const std::string& style = "single") {
    return "<w:" + side + R"( w:val=")" + style + R"(" w:sz=")" + std::to_string(size) + R"("/>)";
}

inline std::string AllBorders(int size) {
    std::string sides;
    for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"}) sides += Line(side, size);
    return Wrap("tblBorders", sides);
}

// The properties must come before the content, and w:tcPr is written even when it is empty.
inline std::string CellOf(const std::string& content, const std::string& properties = "") {
    return Wrap("tc", Wrap("tcPr", properties) + content);
}

inline std::string Cell(std::string_view text, const std::string& properties = "") {
    return CellOf(Paragraph(text), properties);
}

inline std::string Row(const std::string& cells, const std::string& properties = "") {
    return Wrap("tr", Wrap("trPr", properties) + cells);
}

// A grid of {1000, 2000} gives two w:gridCol; an empty one still leaves a w:tblGrid, which must
// stand between w:tblPr and the rows.
inline std::string Table(const std::vector<int>& grid, const std::string& rows, const std::string& properties = "") {
    std::string columns;
    for (const int width : grid) columns += R"(<w:gridCol w:w=")" + std::to_string(width) + R"("/>)";
    return Wrap("tbl", Wrap("tblPr", properties) + Wrap("tblGrid", columns) + rows);
}

}  // namespace qn::test
