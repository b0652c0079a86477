#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "base/vocabulary/names.h"
#include "base/xml/markup_buffer.h"
#include "base/xml/node.h"

namespace qn {

class XmlTree;

// What a CXmlNode points at. Only the tree looks inside.
struct XmlElementData {
    XmlTree* tree = nullptr;
    XmlElementData* parent = nullptr;
    XmlElementData* first_child = nullptr;
    XmlElementData* last_child = nullptr;
    XmlElementData* next = nullptr;
    // The markup of the attributes, in the tree's values: one piece, blank and name included, in the order set.
    std::uint32_t attributes_offset = 0;
    std::uint32_t attributes_size = 0;
    std::uint32_t text_offset = 0;  // in the tree's values
    std::uint32_t text_size = 0;
    std::uint32_t child_count = 0;  // includes the children that are written already
    std::uint32_t depth = 0;
    Namespace ns = Namespace::none;
    Element name = Element::unknown;
    bool dropped = false;
    bool start_written = false;
};

// One XML document under construction. Elements may be added anywhere in any order until they are flushed; the
// document goes to the sink piece by piece, as UTF-8 with one element to a line and one TAB to a level.
class XmlTree {
public:
    using Sink = std::function<void(std::string_view)>;

    // Whether setting an attribute twice, which XML forbids, fails. No writer does it, and looking costs a scan of the
    // element's attributes for each one set, so only the builds that test and fuzz look.
#ifdef NDEBUG
    static constexpr bool kChecksRepeatedAttributes = false;
#else
    static constexpr bool kChecksRepeatedAttributes = true;
#endif

    // The root declares its own namespace and `declared`. Any other is declared by the first element that uses it.
    XmlTree(Sink sink, Namespace ns, Element root, std::span<const Namespace> declared = {});
    XmlTree(const XmlTree&) = delete;
    XmlTree& operator=(const XmlTree&) = delete;

    CXmlNode Root() const { return CXmlNode(root_); }

    // Writes what is left. No node may be used afterwards.
    void Finish();

private:
    friend class CXmlNode;

    XmlElementData& NewElement(XmlElementData* parent, Namespace ns, Element name);
    void Release(XmlElementData& element);
    void EnsureDeclared(XmlElementData& element, const XmlElementData* scope, Namespace ns);
    void Declare(XmlElementData& element, Namespace ns);
    template <class Text>
    void StoreAttribute(XmlElementData& element, Namespace ns, Attribute name, Text text);
    template <class Append>
    void AddAttribute(XmlElementData& element, Append append);
    std::string_view AttributesOf(const XmlElementData& element) const;
    template <class Text>
    void StoreText(XmlElementData& element, Text text);

    void WriteUpToEndOf(const XmlElementData& open);
    void WriteStart(XmlElementData& element);
    void WriteEnd(const XmlElementData& element);
    void Emit();

    Sink sink_;
    std::vector<Namespace> declared_on_root_;
    std::deque<XmlElementData> elements_;
    XmlElementData* free_elements_ = nullptr;
    XmlElementData* root_ = nullptr;
    // Serves only elements whose start tag is still to be written, so each flush empties it.
    MarkupBuffer values_;
    MarkupBuffer output_;
};

}  // namespace qn
