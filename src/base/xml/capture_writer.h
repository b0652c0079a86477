#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/xml/markup_buffer.h"
#include "base/xml/reader.h"

namespace qn {

// Turns reader events back into UTF-8 text: names as they were read, no XML declaration, no added white space.
class CaptureWriter {
public:
    // Adds a declaration to the next start tag.
    void DeclareNamespace(std::string_view prefix, std::string_view uri);
    void StartElement(const XmlName& name, XmlAttributes attributes);
    void EndElement();
    void Text(std::string_view text);

    std::size_t Size() const { return text_.size(); }

    // Closes the elements that are still open and hands the text over. The writer is then empty.
    std::string Finish();

private:
    void EndStartTag();

    MarkupBuffer text_;
    MarkupBuffer declarations_;
    std::vector<std::string> open_elements_;
    bool in_start_tag_ = false;
};

}  // namespace qn
