#pragma once

#include <cstddef>
#include <string_view>

#include "base/bytes.h"

namespace qn {

// An element or attribute name with its prefix resolved. All text is UTF-8 and lives as long as the event.
struct XmlName {
    std::string_view uri;  // empty: no namespace
    std::string_view local;
    std::string_view prefix;
};

// A name as the reader delivers it. It is taken apart on demand, so a name that nobody looks at costs nothing.
class RawXmlName {
public:
    explicit RawXmlName(const char* text) : text_(text) {}

    XmlName Split() const;
    std::string_view Text() const { return text_; }

private:
    const char* text_;
};

// The attributes of one element in document order, without its namespace declarations.
class XmlAttributes {
public:
    XmlAttributes() = default;
    explicit XmlAttributes(const char* const* pairs) : pairs_(pairs) {}

    bool Empty() const { return pairs_ == nullptr || pairs_[0] == nullptr; }
    RawXmlName FrontName() const { return RawXmlName(pairs_[0]); }
    std::string_view FrontValue() const { return pairs_[1]; }
    void PopFront() { pairs_ += 2; }

private:
    const char* const* pairs_ = nullptr;
};

// Receives a document. An exception from any call stops the reader and leaves ReadXml as it is.
class XmlEvents {
public:
    // Declarations come before their element's start and go after its end. The default namespace has no prefix.
    virtual void OnNamespaceStart(std::string_view /*prefix*/, std::string_view /*uri*/) {}
    virtual void OnNamespaceEnd(std::string_view /*prefix*/) {}
    virtual void OnElementStart(RawXmlName name, XmlAttributes attributes) = 0;
    virtual void OnElementEnd() = 0;
    // Text may come in several pieces, but a character is never split.
    virtual void OnText(std::string_view /*text*/) {}

protected:
    ~XmlEvents() = default;
};

// Reads UTF-8 or UTF-16 bytes. A document that is ill-formed, uses an unbound prefix or has a DOCTYPE fails with
// ResultCode::malformed, so no entity is ever declared, expanded or fetched.
void ReadXml(ByteView document, XmlEvents& events);

// The same for text, whatever encoding it declares.
void ReadXml(std::u16string_view document, XmlEvents& events);

}  // namespace qn
