/*
 * Steps once, front to back, through the attributes of one element. NextAttribute settles name and
 * namespace and keeps the raw bytes; Value turns them into UTF-16 only when asked, and the readers
 * of "val" stop at the first match.
 */
#include "import/attributes.h"

#include "base/color.h"
#include "base/text.h"

namespace qn {

bool AttributeIterator::NextAttribute() {
    while (!rest_.Empty()) {
        const XmlName name = rest_.FrontName().Split();
        raw_value_ = rest_.FrontValue();
        rest_.PopFront();
        space_ = name.uri.empty() ? element_space_ : namespaces_.Resolve(name.uri);
        if (space_ != Namespace::unknown && space_ != Namespace::mc) {
            name_ = qn::FindAttribute(name.local);
            return true;
        }
    }
    return false;
}

AttrValue AttributeIterator::Value() {
    // One buffer serves every value, so an AttrValue kept from an earlier call must not be used
    // after this.
    value_.clear();
    AppendUtf16(value_, raw_value_);
    return AttrValue(value_);
}

std::optional<AttrValue> AttributeIterator::FindAttribute(Attribute name) {
    while (NextAttribute()) {
        if (name_ == name) return Value();
    }
    return std::nullopt;
}

std::optional<AttrValue> AttributeIterator::FindWordAttribute(Attribute name) {
    while (NextAttribute()) {
        if (WordAttribute() == name) return Value();
    }
    return std::nullopt;
}

std::optional<std::int32_t> AttributeIterator::ReadIntVal() {
    const auto value = FindAttribute(Attribute::val);
    if (!value) return std::nullopt;
    return value->ParseInt32().value_or(0);
}

bool AttributeIterator::ReadOnOffVal() {
    const auto value = FindAttribute(Attribute::val);
    // A bare element counts as on, and so does a value that cannot be read.
    return !value || value->ParseOnOff().value_or(true);
}

std::optional<Color> AttributeIterator::ReadColorVal() {
    const auto value = FindAttribute(Attribute::val);
    const auto rgb = value ? value->ParseHex(6) : std::nullopt;
    if (!rgb) return std::nullopt;
    // "FF8000" parses to 0xFF8000 and is returned as 0x0080FF.
    return SwapRedAndBlue(*rgb);
}

}  // namespace qn
