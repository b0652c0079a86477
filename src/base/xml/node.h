#pragma once

#include <array>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "base/vocabulary/names.h"

namespace qn {

struct XmlElementData;

// A number or a word of the vocabulary, which holds nothing to escape and so is written as it stands.
struct PlainText {
    std::string_view text;
};

// An element of an XmlTree. The handle is one pointer wide and is passed by value; it stays good until the element
// has been written out or dropped. Setters answer the node, so calls chain:
//
//     pPr.AddChild(Element::ind).SetAttr(Attribute::left, 720).SetAttr(Attribute::hanging, 360);
//     pPr.AddVal(Element::jc, ST_Jc::center);
//
// A value is UTF-16 text, ASCII text, an integer or a member of a value table. It is copied and escaped, and loses
// the characters that XML forbids.
class CXmlNode {
public:
    CXmlNode() = default;
    explicit CXmlNode(XmlElementData* element) : element_(element) {}

    explicit operator bool() const { return element_ != nullptr; }
    bool operator==(const CXmlNode&) const = default;

    // Null for the root.
    CXmlNode Parent() const;
    std::uint32_t ChildCount() const;

    // Appends an element of this element's namespace.
    CXmlNode AddChild(Element name) const;
    CXmlNode AddChild(Namespace ns, Element name) const;

    // Appends <name val="value"/>.
    template <class Value>
    CXmlNode AddVal(Element name, const Value& value) const {
        return AddChild(name).SetAttr(Attribute::val, value);
    }

    // Qualifies the name as the element's schema does: with the element's prefix in w, w14, w15 and qn19, with none
    // elsewhere. Setting an attribute again replaces its value.
    template <class Value>
    CXmlNode SetAttr(Attribute name, const Value& value) const {
        return SetAttr(AttributeNamespace(), name, value);
    }

    template <class Value>
    CXmlNode SetAttr(Namespace ns, Attribute name, const Value& value) const {
        WithText(value, [&](auto text) { StoreAttribute(ns, name, text); });
        return *this;
    }

    // The content of an element that has no children.
    template <class Value>
    CXmlNode SetText(const Value& value) const {
        WithText(value, [&](auto text) { StoreText(text); });
        return *this;
    }

    // The VML attribute "opacity" for a transparency from 0 (opaque: no attribute) to 255.
    CXmlNode SetOpacity(std::uint32_t transparency) const;

    // Removes an element that has no child element, whatever its attributes, and answers null then. The root stays.
    CXmlNode DropIfEmpty() const;

    // Declares that everything up to the end of this element's last child is complete. It becomes bytes and its
    // nodes are reused: only this element and its ancestors stay, and they take children but no more attributes.
    // Does nothing while any element follows this one.
    void FlushContent() const;

private:
    template <class Value, class Store>
    static void WithText(const Value& value, Store store) {
        if constexpr (std::is_enum_v<Value>) {
            store(PlainText{ValueName(value)});
        } else if constexpr (std::integral<Value>) {
            std::array<char, 24> digits{};
            // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage): it takes the result of a bit_cast for undefined.
            char* const end = std::to_chars(digits.data(), digits.data() + digits.size(), +value).ptr;
            store(PlainText{std::string_view(digits.data(), end)});
        } else if constexpr (requires { value.Get(); }) {
            WithText(value.Get(), store);
        } else if constexpr (std::convertible_to<Value, std::u16string_view>) {
            store(std::u16string_view(value));
        } else {
            store(std::string_view(value));
        }
    }

    Namespace AttributeNamespace() const;
    void StoreAttribute(Namespace ns, Attribute name, std::string_view ascii) const;
    void StoreAttribute(Namespace ns, Attribute name, std::u16string_view text) const;
    void StoreAttribute(Namespace ns, Attribute name, PlainText text) const;
    void StoreText(std::string_view ascii) const;
    void StoreText(std::u16string_view text) const;
    void StoreText(PlainText text) const;

    XmlElementData* element_ = nullptr;
};

}  // namespace qn
