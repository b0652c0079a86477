/*
 * Builds an XML document as a tree of elements and turns it into markup in document order,
 * releasing elements as the writing passes their end. CXmlNode's calls go to the XmlTree that owns
 * the element. Attributes and text become markup at once in one shared buffer, and the elements
 * keep just offsets into it. A flush or Finish walks down from the root, moves that markup to the
 * output and passes large chunks to the sink. The walk empties the shared buffer, so an element's
 * attributes and text must be set before it is flushed. Finish comes last and closes the root.
 */
#include "base/xml/tree.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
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

// A line break and one TAB per level: depth 0 gives the break alone, depth 2 gives three
// characters. Elements deeper than 254 share the deepest indent, which keeps the view inside the
// array.
std::string_view LineStart(const XmlElementData& element) {
    return {kLineStart.data(), 1 + std::min(element.depth, kMaxIndent)};
}

std::string_view ColonAfter(std::string_view prefix) {
    return prefix.empty() ? "" : ":";
}

// Names of the w namespace, which most of the output is in, with their prefix.
#define TABLE(Type, ...) constexpr std::string_view kWord##Type##Names[] = {__VA_ARGS__};
// N is for names spelled like their identifier, S for those whose spelling is given apart.
#define N(name) "w:" #name,
#define S(name, text) "w:" text,
#include "base/vocabulary/names.def"
#undef S
#undef N
#undef TABLE

constexpr std::string_view kPrefixesWithColon[] = {
#define ROW(name, prefix, uri) prefix ":",
#include "base/vocabulary/namespaces.def"
#undef ROW
};

// A name as the markup spells it, in two pieces.
struct SpelledName {
    std::string_view prefix;  // with its colon, if any
    std::string_view local;
};

template <class Token, std::size_t kCount>
SpelledName Qualify(Namespace ns, Token name, const std::string_view (&word_names)[kCount]) {
    // The token is the index, so the table must keep the order of the enumerators. An unknown name
    // has no row to look up and takes the general path below.
    if (ns == Namespace::w && name > Token::unknown) return {"", word_names[static_cast<std::size_t>(name)]};
    const bool prefixed = ns > Namespace::unknown && !PrefixOf(ns).empty();
    return {prefixed ? kPrefixesWithColon[static_cast<std::size_t>(ns)] : "", NameOf(name)};
}

SpelledName Qualify(Namespace ns, Element name) {
    return Qualify(ns, name, kWordElementNames);
}

SpelledName Qualify(Namespace ns, Attribute name) {
    return Qualify(ns, name, kWordAttributeNames);
}

// An element without children or text is written whole by its start tag.
bool HasEndTag(const XmlElementData& element) {
    return element.child_count != 0 || element.text_size != 0;
}

template <class Text>
void AppendValue(MarkupBuffer& out, Text text, MarkupBuffer::Place place) {
    out.AppendEscaped(text, place);
}

// Chosen over the template for PlainText, which goes out unescaped. Its maker must keep out
// whatever would need escaping; a quote would also upset the count in HoldsAttribute.
void AppendValue(MarkupBuffer& out, PlainText text, MarkupBuffer::Place /*place*/) {
    out.Append(text.text);
}

// Whether a row of attribute markup holds the attribute that `lead` (blank, name, equals sign and quote) begins. Values
// hold no quote, so a lead after an even number of quotes begins an attribute.
bool HoldsAttribute(std::string_view attributes, std::string_view lead) {
    // In the row ` t="x w="` the lead ` w="` is found at 5, after one quote. That is odd, so the
    // match lies within the value of t and the search goes on.
    for (std::size_t at = attributes.find(lead); at != std::string_view::npos; at = attributes.find(lead, at + 1)) {
        if (std::ranges::count(attributes.substr(0, at), '"') % 2 == 0) return true;
    }
    return false;
}

}  // namespace

XmlTree::XmlTree(Sink sink, Namespace ns, Element root, std::span<const Namespace> declared)
    : sink_(std::move(sink)), declared_on_root_{ns} {
    // Filled before any other element exists, because EnsureDeclared consults this list first. A
    // namespace that is listed twice is still declared once, as Declare looks for it.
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
    // A deque leaves its elements in place as it grows, so the pointers held by nodes and by other
    // elements stay valid.
    XmlElementData& element =
        free_elements_ ? *std::exchange(free_elements_, free_elements_->next) : elements_.emplace_back();
    // Assigning the whole struct also clears the links, offsets and flags that a reused element
    // still carries.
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
    // Otherwise the next child would be linked behind a released element. The child count stays as
    // it is, since the parent still needs its end tag.
    if (!parent.first_child) parent.last_child = nullptr;
    // The parent link is left intact: WriteUpToEndOf follows it right after the release.
    element.next = std::exchange(free_elements_, &element);
}

// A namespace is in scope wherever an enclosing element belongs to it.
void XmlTree::EnsureDeclared(XmlElementData& element, const XmlElementData* scope, Namespace ns) {
    // XML itself binds the xml prefix, and a name without a namespace has nothing to declare.
    if (ns == Namespace::none || ns == Namespace::xml) return;
    if (std::ranges::find(declared_on_root_, ns) != declared_on_root_.end()) return;
    while (scope && scope->ns != ns) scope = scope->parent;
    if (!scope) Declare(element, ns);
}

// Once on an element, however many of its attributes are in the namespace.
void XmlTree::Declare(XmlElementData& element, Namespace ns) {
    const std::string_view prefix = PrefixOf(ns);
    const std::string lead = std::string(" xmlns").append(ColonAfter(prefix)).append(prefix).append("=\"");
    if (HoldsAttribute(AttributesOf(element), lead)) return;
    AddAttribute(element, [&] {
        values_.Append(lead);
        const std::size_t value = values_.size();
        values_.Append(UriOf(ns), "\"");
        return value;
    });
}

template <class Text>
void XmlTree::StoreAttribute(XmlElementData& element, Namespace ns, Attribute name, Text text) {
    // Has to be complete before AddAttribute starts, because a declaration is itself an attribute
    // and would otherwise land in the middle of this one.
    if (ns != element.ns) EnsureDeclared(element, element.parent, ns);
    AddAttribute(element, [&] {
        const SpelledName spelled = Qualify(ns, name);
        values_.Append(" ", spelled.prefix, spelled.local, "=\"");
        const std::size_t value = values_.size();
        AppendValue(values_, text, MarkupBuffer::Place::attribute);
        values_.Append("\"");
        return value;
    });
}

// Adds the attribute whose markup `append` appends to the values; `append` answers where in them the value begins. An
// element's attributes stay one piece, in the order set.
template <class Append>
void XmlTree::AddAttribute(XmlElementData& element, Append append) {
    Require(!element.start_written);
    if (element.attributes_size == 0) {
        element.attributes_offset = Narrow<std::uint32_t>(values_.size());
    } else if (element.attributes_offset + element.attributes_size != values_.size()) {
        // Other markup came after the element's last attribute.
        const std::size_t offset = values_.size();
        // With 10 bytes of attributes at 0 and 5 bytes of text after them, the buffer ends at 15,
        // not 10. The attributes are copied to 15, and a new one of 8 bytes follows at 25, which
        // makes one piece of 18. The old copy lies unused until the buffer is cleared.
        values_.AppendCopyOf(element.attributes_offset, element.attributes_size);
        element.attributes_offset = Narrow<std::uint32_t>(offset);
    }
    const std::size_t begin = values_.size();
    const std::size_t value = append();
    if constexpr (kChecksRepeatedAttributes) {
        // The element's size is not updated yet, so the search covers the earlier attributes and
        // cannot find the new one itself.
        Require(!HoldsAttribute(AttributesOf(element), values_.View(begin, value - begin)));
    }
    element.attributes_size = Narrow<std::uint32_t>(values_.size()) - element.attributes_offset;
}

std::string_view XmlTree::AttributesOf(const XmlElementData& element) const {
    return values_.View(element.attributes_offset, element.attributes_size);
}

// A second call replaces the first text. WriteStart writes text just for an element without
// children.
template <class Text>
void XmlTree::StoreText(XmlElementData& element, Text text) {
    element.text_offset = static_cast<std::uint32_t>(values_.size());
    AppendValue(values_, text, MarkupBuffer::Place::content);
    element.text_size = Narrow<std::uint32_t>(values_.size()) - element.text_offset;
}

// Writes and releases every element that ends before the end tag of `open`, which no element follows.
void XmlTree::WriteUpToEndOf(const XmlElementData& open) {
    // A loop instead of recursion, so deep nesting costs no stack. Releasing a finished child
    // makes its next sibling the parent's first child, and start_written keeps the parent's start
    // tag from being written again on the way back.
    XmlElementData* element = root_;
    for (;;) {
        if (!element->start_written && !element->dropped) WriteStart(*element);
        if (element->first_child) {
            element = element->first_child;
            continue;
        }
        // Stays in the tree without its end tag, so that more children can be added to it.
        if (element == &open) break;
        if (!element->dropped && HasEndTag(*element)) WriteEnd(*element);
        Release(*element);
        element = element->parent;
        if (output_.size() >= kChunkSize) Emit();
    }
    // The offsets of the elements left open are stale from here on. WriteEnd looks at their sizes
    // and counts alone, and AddAttribute refuses an element whose start is written.
    values_.Clear();
}

void XmlTree::WriteStart(XmlElementData& element) {
    const SpelledName spelled = Qualify(element.ns, element.name);
    output_.Append(LineStart(element), "<", spelled.prefix, spelled.local);
    output_.AppendBlock(AttributesOf(element));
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
    if (!HasEndTag(element)) return;
    // An end tag after text stays on the same line, as a break there would become part of the
    // text.
    if (element.child_count != 0) output_.Append(LineStart(element));
    const SpelledName spelled = Qualify(element.ns, element.name);
    output_.Append("</", spelled.prefix, spelled.local, ">");
}

// The view is good just for the duration of the call; the sink must use or copy the bytes before
// it returns.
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

// The child takes its parent's namespace, which is in scope already and needs no declaration.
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
    // 51 gives 204 / 255, written as "0.8". Without the limit, a value above 255 would wrap around
    // in the unsigned subtraction; with it, 300 gives "0".
    const float opacity = static_cast<float>(kInvisible - std::min(transparency, kInvisible)) / kInvisible;
    std::array<char, 32> text{};
    const char* end = std::to_chars(text.data(), text.data() + text.size(), opacity, std::chars_format::fixed).ptr;
    return SetAttr(Namespace::none, Attribute::opacity, std::string_view(text.data(), end));
}

// Text and attributes do not keep an element from being dropped. It stays linked until the walk
// passes over it, but its parent no longer counts it, so a parent left without children can be
// dropped next.
CXmlNode CXmlNode::DropIfEmpty() const {
    if (element_->child_count != 0 || !element_->parent) return *this;
    // The flag's old value keeps a repeated call from lowering the count twice.
    if (!std::exchange(element_->dropped, true)) --element_->parent->child_count;
    return {};
}

void CXmlNode::FlushContent() const {
    // The start tag of a childless element would be closed with "/>", and nothing could be added
    // to it later.
    if (element_->child_count == 0) return;
    for (const XmlElementData* element = element_; element; element = element->parent) {
        // A later sibling, here or at an ancestor, still has its markup in the shared buffer,
        // which the walk would clear. Nothing is lost by returning: a later flush or Finish writes
        // the content. After a flush that does go ahead, nodes of the elements inside this one
        // must not be used, as their storage is reused.
        if (element->next) return;
    }
    element_->tree->WriteUpToEndOf(*element_);
}

// For these four namespaces an attribute takes the prefix of its element; elsewhere it is written
// without one.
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
