/*
 * Rebuilds markup from parse events in one buffer. Declarations wait in a second buffer until the
 * next start tag takes them, and a stack of qualified names supplies the end tags. A start tag
 * stays unclosed until the next event shows whether the element has content.
 */
#include "base/xml/capture_writer.h"

namespace qn {
namespace {

// Either part may be empty: "xmlns" with "w" gives "xmlns:w", but with the default namespace's
// empty prefix just "xmlns".
std::string QualifiedName(std::string_view prefix, std::string_view local) {
    std::string name(prefix);
    if (!prefix.empty() && !local.empty()) name += ':';
    return name.append(local);
}

void AppendAttribute(MarkupBuffer& out, std::string_view name, std::string_view value) {
    out.Append(" ", name, "=\"");
    out.AppendEscapedUtf8(value, MarkupBuffer::Place::attribute);
    out.Append("\"");
}

}  // namespace

void CaptureWriter::DeclareNamespace(std::string_view prefix, std::string_view uri) {
    AppendAttribute(declarations_, QualifiedName("xmlns", prefix), uri);
}

void CaptureWriter::StartElement(const XmlName& name, XmlAttributes attributes) {
    EndStartTag();
    const std::string_view qualified_name = open_elements_.emplace_back(QualifiedName(name.prefix, name.local));
    text_.Append("<", qualified_name, declarations_.View());
    declarations_.Clear();
    for (; !attributes.Empty(); attributes.PopFront()) {
        const XmlName attribute = attributes.FrontName().Split();
        AppendAttribute(text_, QualifiedName(attribute.prefix, attribute.local), attributes.FrontValue());
    }
    in_start_tag_ = true;
}

void CaptureWriter::EndElement() {
    if (in_start_tag_) {
        text_.Append("/>");
    } else {
        text_.Append("</", std::string_view(open_elements_.back()), ">");
    }
    // The parent now has content, so its own end tag must be written in full.
    in_start_tag_ = false;
    open_elements_.pop_back();
}

void CaptureWriter::Text(std::string_view text) {
    // Even an empty text closes the start tag, which rules out the short form.
    EndStartTag();
    text_.AppendEscapedUtf8(text, MarkupBuffer::Place::content);
}

std::string CaptureWriter::Finish() {
    while (!open_elements_.empty()) EndElement();
    std::string text(text_.View());
    text_.Clear();
    // Drops declarations that no start tag took, or they would land in the next capture.
    declarations_.Clear();
    return text;
}

void CaptureWriter::EndStartTag() {
    if (in_start_tag_) text_.Append(">");
    in_start_tag_ = false;
}

}  // namespace qn
