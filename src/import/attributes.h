#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/text.h"
#include "base/vocabulary/names.h"
#include "base/xml/reader.h"
#include "import/attr_value.h"

namespace qn {

// Finds the namespace of a URI. Nearly every name of a part has the namespace of the name before it.
class NamespaceCache {
public:
    Namespace Resolve(std::string_view uri) {
        if (uri.empty()) return Namespace::none;
        if (SameBytes(uri, last_uri_)) return last_;
        const Namespace space = FindNamespace(uri);
        if (space != Namespace::unknown) {
            last_ = space;
            last_uri_ = UriOf(space);
        }
        return space;
    }

private:
    std::string_view last_uri_;
    Namespace last_ = Namespace::unknown;
};

// The cursor over the attributes of the element that is starting. It only moves forward, so what one reader passed
// over is not seen by the next. Declarations, markup-compatibility attributes and attributes of unknown namespaces are
// never shown. An attribute without a prefix has its element's namespace.
//
//     while (attributes.NextAttribute()) {
//         switch (attributes.WordAttribute()) {
//         case Attribute::w: width = attributes.Value().ParseTwipsMeasure().value_or(0); break;
class AttributeIterator {
public:
    void Begin(Namespace element_space, XmlAttributes attributes) {
        element_space_ = element_space;
        rest_ = attributes;
    }

    bool NextAttribute();

    // The current attribute's name in any namespace, and its namespace as written.
    Attribute Name() const { return name_; }
    Namespace Space() const { return space_; }

    // The name when the attribute is in that namespace or its Strict twin, else Attribute::unknown.
    Attribute NameIn(Namespace transitional) const {
        return ToTransitional(space_) == transitional ? name_ : Attribute::unknown;
    }
    Attribute WordAttribute() const { return NameIn(Namespace::w); }

    // Valid until the next call that gives a value.
    AttrValue Value();

    // Moves on to the next attribute of that name in any namespace and gives its value.
    std::optional<AttrValue> FindAttribute(Attribute name);
    // The same for the next WordprocessingML attribute of that name: one of another namespace does not hide it.
    std::optional<AttrValue> FindWordAttribute(Attribute name);

    // Readers of the attribute "val".
    AttrValue ValOrEmpty() { return FindAttribute(Attribute::val).value_or(AttrValue{}); }
    std::optional<std::int32_t> ReadIntVal();  // nothing when absent, 0 when not a number
    bool ReadOnOffVal();                       // true unless it says off
    std::optional<Color> ReadColorVal();       // nothing when absent or not six hexadecimal digits

private:
    XmlAttributes rest_;
    NamespaceCache namespaces_;
    Namespace element_space_ = Namespace::none;
    Attribute name_ = Attribute::unknown;
    Namespace space_ = Namespace::none;
    std::string_view raw_value_;
    std::u16string value_;
};

}  // namespace qn
