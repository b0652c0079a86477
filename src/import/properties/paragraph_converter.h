#pragma once

#include <cstdint>

#include "hostdoc/records/format_records.h"

namespace qn {

class Numbering;
class Sections;
class StyleSheet;
struct FormatState;
struct Settings;
struct Story;

// Turns the current paragraph format into paragraphs of the story.
class ParagraphConverter {
public:
    ParagraphConverter(Story& story, const FormatState& formats, const StyleSheet& styles, const Numbering& numbering,
                       const Sections& sections, const Settings& settings);

    // Makes HostFormat() that of the current paragraph format and list format.
    void ConvertParagraphFormat();
    HostParaFormat& HostFormat() { return host_format_; }

    // Adds the paragraph whose end character has just been appended, with HostFormat().
    void AddParagraph();

    // The width of the text in the current story and section; 0 when there is no one width. Nothing is cached.
    std::int32_t ComputeAvailableWidth() const;

private:
    void ConvertTabs();

    Story& story_;
    const FormatState& formats_;
    const StyleSheet& styles_;
    const Numbering& numbering_;
    const Sections& sections_;
    const Settings& settings_;
    HostParaFormat host_format_;
};

}  // namespace qn
