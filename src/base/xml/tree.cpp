#include "base/xml/tree.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <type_traits>
#include <utility>

#include "base/error.h"
#include "base/numeric.h"

namespace qn {
namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
constexpr std::size_t kChunkSize = 64 * 1024;
constexpr std::uint32_t kMaxIndent = 254;

constexpr auto kLineStart = [] {
    std::array<char, 1 + kMaxIndent> line{};
    line.fill('\t');
    line.front() = '\n';
    return line;
}();

std::string_view LineStart(const XmlElementData& element) {
    return {kLineStart.data(), 1 + std::min(element.depth, kMaxIndent)};
}

std::string_view ColonAfter(std::string_view prefix) {
    return prefix.empty() ? "" : ":";
}

template <class Text>
void AppendValue(MarkupBuffer& out, Text text, MarkupBuffer::Place place) {
    out.AppendEscaped(text, place);
}

void AppendValue(MarkupBuffer& out, PlainText text, MarkupBuffer::Place /*place*/) {
    out.Append(text.text);
}

}  // namespace

XmlTree::XmlTree(Sink sink, Namespace ns, Element root, std::span<const Namespace> declared)
    : sink_(std::move(sink)), declared_on_root_{ns} {
    declared_on_root_.insert(declared_on_root_.end(), declared.begin(), declared.end());
    root_ = &NewElement(nullptr, ns, root);
    for (const Namespace space : declared_on_root_) Declare(*root_, space);
    output_.Append(kDeclaration);
}

void XmlTree::Finish() {
    WriteUpToEndOf(*root_);
    WriteEnd(*root_);
    Emit();
}

XmlElementData& XmlTree::NewElement(XmlElementData* parent, Namespace ns, Element name) {
    XmlElementData& element =
        free_elements_ ? *std::exchange(free_elements_, free_elements_->next) : elements_.emplace_back();
    element = {.tree = this, .parent = parent, .ns = ns, .name = name};
    if (parent) {
        element.depth = parent->depth + 1;
        (parent->last_child ? parent->last_child->next : parent->first_child) = &element;
        parent->last_child = &element;
        ++parent->child_count;
    }
    return element;
}

// The element is the first child of its parent.
void XmlTree::Release(XmlElementData& element) {
    XmlElementData& parent = *element.parent;
    parent.first_child = element.next;
    if (!parent.first_child) parent.last_child = nullptr;
    element.next = std::exchange(free_elements_, &element);
}

// A namespace is in scope wherever an enclosing element belongs to it.
void XmlTree::EnsureDeclared(XmlElementData& element, const XmlElementData* scope, Namespace ns) {
    if (ns == Namespace::none || ns == Namespace::xml) return;
    if (std::ranges::find(declared_on_root_, ns) != declared_on_root_.end()) return;
    while (scope && scope->ns != ns) scope = scope->parent;
    if (!scope) Declare(element, ns);
}

void XmlTree::Declare(XmlElementData& element, Namespace ns) {
    const std::size_t offset = values_.size();
    const std::string_view prefix = PrefixOf(ns);
    values_.Append(" xmlns", ColonAfter(prefix), prefix, "=\"", UriOf(ns), "\"");
    LinkAttribute(element, ns, Attribute::xmlns, offset);
}

template <class Text>
void XmlTree::StoreAttribute(XmlElementData& element, Namespace ns, Attribute name, Text text) {
    if (ns != element.ns) EnsureDeclared(element, element.parent, ns);
    const std::size_t offset = values_.size();
    const std::string_view prefix = PrefixOf(ns);
    if constexpr (std::is_same_v<Text, PlainText>) {
        values_.Append(" ", prefix, ColonAfter(prefix), NameOf(name), "=\"", text.text, "\"");
    } else {
        values_.Append(" ", prefix, ColonAfter(prefix), NameOf(name), "=\"");
        AppendValue(values_, text, MarkupBuffer::Place::attribute);
        values_.Append("\"");
    }
    LinkAttribute(element, ns, name, offset);
}

// Makes the values from `offset` on the markup of the attribute, in the place of an earlier one of that name.
void XmlTree::LinkAttribute(XmlElementData& element, Namespace ns, Attribute name, std::size_t offset) {
    Require(!element.start_written);
    const auto size = Narrow<std::uint32_t>(values_.size()) - static_cast<std::uint32_t>(offset);
    std::uint32_t* link = &element.first_attribute;
    while (*link != 0) {
        AttributeData& attribute = attributes_[*link - 1];
        if (attribute.name == name && attribute.ns == ns) {
            attribute.offset = static_cast<std::uint32_t>(offset);
            attribute.size = size;
            return;
        }
        link = &attribute.next;
    }
    *link = static_cast<std::uint32_t>(attributes_.size() + 1);
    attributes_.push_back({.offset = static_cast<std::uint32_t>(offset), .size = size, .ns = ns, .name = name});
}

template <class Text>
void XmlTree::StoreText(XmlElementData& element, Text text) {
    element.text_offset = static_cast<std::uint32_t>(values_.size());
    AppendValue(values_, text, MarkupBuffer::Place::content);
    element.text_size = Narrow<std::uint32_t>(values_.size()) - element.text_offset;
}

// Writes and releases every element that ends before the end tag of `open`, which no element follows.
void XmlTree::WriteUpToEndOf(const XmlElementData& open) {
    XmlElementData* element = root_;
    for (;;) {
        if (!element->start_written && !element->dropped) WriteStart(*element);
        if (element->first_child) {
            element = element->first_child;
            continue;
        }
        if (element == &open) break;
        if (!element->dropped) WriteEnd(*element);
        Release(*element);
        element = element->parent;
        if (output_.size() >= kChunkSize) Emit();
    }
    attributes_.clear();
    values_.Clear();
}

void XmlTree::WriteStart(XmlElementData& element) {
    const std::string_view prefix = PrefixOf(element.ns);
    output_.Append(LineStart(element), "<", prefix, ColonAfter(prefix), NameOf(element.name));
    for (std::uint32_t index = element.first_attribute; index != 0; index = attributes_[index - 1].next)
        output_.Append(values_.View(attributes_[index - 1].offset, attributes_[index - 1].size));
    if (element.child_count != 0) {
        output_.Append(">");
    } else if (element.text_size != 0) {
        output_.Append(">", values_.View(element.text_offset, element.text_size));
    } else {
        output_.Append("/>");
    }
    element.start_written = true;
}

void XmlTree::WriteEnd(const XmlElementData& element) {
    if (element.child_count == 0 && element.text_size == 0) return;
    if (element.child_count != 0) output_.Append(LineStart(element));
    const std::string_view prefix = PrefixOf(element.ns);
    output_.Append("</", prefix, ColonAfter(prefix), NameOf(element.name), ">");
}

void XmlTree::Emit() {
    sink_(output_.View());
    output_.Clear();
}

CXmlNode CXmlNode::Parent() const {
    return CXmlNode(element_->parent);
}

std::uint32_t CXmlNode::ChildCount() const {
    return element_->child_count;
}

CXmlNode CXmlNode::AddChild(Element name) const {
    Require(element_ != nullptr);
    return CXmlNode(&element_->tree->NewElement(element_, element_->ns, name));
}

CXmlNode CXmlNode::AddChild(Namespace ns, Element name) const {
    Require(element_ != nullptr);
    XmlElementData& child = element_->tree->NewElement(element_, ns, name);
    element_->tree->EnsureDeclared(child, element_, ns);
    return CXmlNode(&child);
}

CXmlNode CXmlNode::SetOpacity(std::uint32_t transparency) const {
    constexpr std::uint32_t kInvisible = 255;
    if (transparency == 0) return *this;
    const float opacity = static_cast<float>(kInvisible - std::min(transparency, kInvisible)) / kInvisible;
    std::array<char, 32> text{};
    const char* end = std::to_chars(text.data(), text.data() + text.size(), opacity, std::chars_format::fixed).ptr;
    return SetAttr(Namespace::none, Attribute::opacity, std::string_view(text.data(), end));
}

CXmlNode CXmlNode::DropIfEmpty() const {
    if (element_->child_count != 0 || !element_->parent) return *this;
    if (!std::exchange(element_->dropped, true)) --element_->parent->child_count;
    return {};
}

void CXmlNode::FlushContent() const {
    if (element_->child_count == 0) return;
    for (const XmlElementData* element = element_; element; element = element->parent) {
        if (element->next) return;
    }
    element_->tree->WriteUpToEndOf(*element_);
}

Namespace CXmlNode::AttributeNamespace() const {
    const Namespace ns = element_->ns;
    const bool qualified = ns == Namespace::w || ns == Namespace::w14 || ns == Namespace::w15 || ns == Namespace::qn19;
    return qualified ? ns : Namespace::none;
}

void CXmlNode::StoreAttribute(Namespace ns, Attribute name, std::string_view ascii) const {
    element_->tree->StoreAttribute(*element_, ns, name, ascii);
}

void CXmlNode::StoreAttribute(Namespace ns, Attribute name, std::u16string_view text) const {
    element_->tree->StoreAttribute(*element_, ns, name, text);
}

void CXmlNode::StoreAttribute(Namespace ns, Attribute name, PlainText text) const {
    element_->tree->StoreAttribute(*element_, ns, name, text);
}

void CXmlNode::StoreText(PlainText text) const {
    element_->tree->StoreText(*element_, text);
}

void CXmlNode::StoreText(std::string_view ascii) const {
    element_->tree->StoreText(*element_, ascii);
}

void CXmlNode::StoreText(std::u16string_view text) const {
    element_->tree->StoreText(*element_, text);
}

}  // namespace qn
