#pragma once

#include <string>
#include <string_view>

namespace qn::test {

class StoryView;

// A run with a w:fldChar of that type, and a run with a w:instrText.
std::string FldChar(std::string_view type, std::string_view content = "");
std::string InstrText(std::string_view instruction);

// Begin, instruction, separate, the `result` markup, end.
std::string ComplexField(std::string_view instruction, std::string_view result);

// A form field without a result. `settings` is the content of its w:ffData.
std::string FormField(std::string_view keyword, std::string_view settings);

std::string Bookmark(int id, std::string_view name);

// A content control with a w:tag, and `properties` after that.
std::string Sdt(std::string_view tag, std::string_view content, std::string_view properties = "");

std::string InParagraph(std::string_view content);

// The text with each host field as {kind data|text}. A NUL within the data is shown as '~'; of a content control only
// the keyword is shown.
std::string TextWithFields(const StoryView& story);

}  // namespace qn::test
