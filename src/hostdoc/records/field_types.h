#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qn {

// The keyword of a field, by the number that word processors give it. Only the types that the filter treats in a way
// of their own are named; every number below kFieldTypeCount is a valid value.
enum class FieldType : std::uint8_t {
    unknown = 0,
    ref = 3,
    indexEntry = 4,
    set = 6,
    contentsEntry = 9,
    numPages = 26,
    page = 33,
    formula = 34,
    pageRef = 37,
    ask = 38,
    symbol = 57,
    embed = 58,
    includePicture = 67,
    formText = 70,
    formCheckBox = 71,
    noteRef = 72,
    privateData = 77,
    formDropDown = 83,
    hyperlink = 88,
    shape = 95,
    // The filter's own: a content control around a cell, runs, paragraphs and tables, or a row.
    sdtCell = 98,
    sdtRun = 99,
    sdtBlock = 100,
    sdtRow = 101,
};

inline constexpr std::size_t kFieldTypeCount = 102;

std::u16string_view KeywordOf(FieldType type);

// Blanks around the name and the case of its letters do not matter.
FieldType FieldTypeFromName(std::u16string_view name);

// The text as one argument of an instruction: in quotation marks, with \" and \\ for those two characters.
std::u16string QuoteFieldArgument(std::u16string_view text);
void AppendFieldArgument(std::u16string& instruction, std::u16string_view text);

// A token of an instruction without the quotation marks around it, where it has them.
std::u16string_view WithoutQuotes(std::u16string_view token);

constexpr bool IsFormField(FieldType type) {
    return type == FieldType::formText || type == FieldType::formCheckBox || type == FieldType::formDropDown;
}

constexpr bool IsContentControl(FieldType type) {
    return type >= FieldType::sdtCell && type <= FieldType::sdtRow;
}

// Fields whose first argument is the name of a bookmark.
constexpr bool IsReference(FieldType type) {
    return type == FieldType::ref || type == FieldType::pageRef || type == FieldType::noteRef;
}

}  // namespace qn
