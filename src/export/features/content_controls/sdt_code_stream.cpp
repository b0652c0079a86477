/*
 * Filters a content control's stored XML through the whitelist and writes what passes into the new
 * document. LoadSdtXml cuts the XML out of the stored text and feeds it to Recorder, which matches
 * an element with the rules of its parent and appends a record with its depth to one flat list.
 * When an element closes, its children are put in rule order, or it is dropped if it lacks a child
 * it needs. ReplaySdtCode later rebuilds the tree from the depths, which works because a parent's
 * record stands before those of its whole subtree.
 */
#include "export/features/content_controls/sdt_code_stream.h"

#include <algorithm>
#include <iterator>

#include "base/error.h"
#include "base/text.h"
#include "base/xml/reader.h"
#include "export/features/content_controls/sdt_whitelist.h"

namespace qn {
namespace {

// A name without a namespace is taken to have the expected one.
bool IsIn(const XmlName& name, Namespace space) {
    return name.uri.empty() || ToTransitional(FindNamespace(name.uri)) == space;
}

const SdtElementRule* FindRule(std::span<const SdtElementRule> rules, const XmlName& name) {
    const Element element = FindElement(name.local);
    // The first match wins, so for a name without a namespace the order of the rules decides
    // between two with the same local name.
    const auto found =
        std::ranges::find_if(rules, [&](const auto& rule) { return rule.name == element && IsIn(name, rule.space); });
    return found == rules.end() ? nullptr : &*found;
}

}  // namespace

class SdtCodeStream::Recorder final : public XmlEvents {
public:
    explicit Recorder(std::vector<RecordedElement>& elements) : elements_(elements) {}

    void OnElementStart(RawXmlName name, XmlAttributes attributes) override {
        // Once an element is refused, everything inside it is only counted, so that its own end
        // tag is the one that brings the count back to 0.
        if (skipped_depth_ != 0 || !Record(name.Split(), attributes)) ++skipped_depth_;
    }

    void OnElementEnd() override {
        if (skipped_depth_ != 0) {
            --skipped_depth_;
            return;
        }
        const OpenElement closed = std::move(open_.back());
        open_.pop_back();
        // With no child kept, the last record is the closing element's own, so it can be taken off
        // the end.
        if (closed.kept.empty() && elements_.back().rule->needs_child) {
            OpenElement& parent = open_.back();
            // Clearing the mark lets a later sibling of the same name take the place of the
            // dropped one.
            parent.present[RankOf(parent, *elements_.back().rule)] = false;
            elements_.pop_back();
            parent.kept.pop_back();
            return;
        }
        PutInSchemaOrder(closed);
    }

private:
    struct OpenElement {
        std::span<const SdtElementRule> children;
        bool has_type = false;
        std::vector<std::size_t> kept;  // where the records of each child kept so far begin
        std::vector<bool> present;      // by rule: whether a child of that rule is kept; empty until one is
    };

    static std::size_t RankOf(const OpenElement& parent, const SdtElementRule& rule) {
        // The rank is an index into the parent's rules, so the rule must be an element of that
        // very span, as those from FindRule are.
        return static_cast<std::size_t>(&rule - parent.children.data());
    }

    bool Record(const XmlName& name, XmlAttributes attributes) {
        OpenElement& parent = open_.back();
        const SdtElementRule* rule = FindRule(parent.children, name);
        // The exchange marks the type as taken at the first type element: after a w:comboBox, a
        // w:text under the same parent is refused.
        if (rule == nullptr || (rule->is_type && std::exchange(parent.has_type, true)) || IsRepeated(parent, *rule))
            return false;

        RecordedElement element{rule, open_.size() - 1, {}};
        for (; !attributes.Empty(); attributes.PopFront()) {
            RecordAttribute(element, attributes.FrontName().Split(), attributes.FrontValue());
        }
        // This comes before any change to the parent's lists or to the records, so a refused
        // element leaves nothing there to undo.
        if (!CompleteAttributes(element)) return false;
        parent.present.resize(parent.children.size());
        parent.present[RankOf(parent, *rule)] = true;
        parent.kept.push_back(elements_.size());
        elements_.push_back(std::move(element));
        // This may move the entries of open_ and leave `parent` dangling, so it has to be the last
        // use of the list here.
        open_.push_back({rule->children});
        return true;
    }

    static bool IsRepeated(const OpenElement& parent, const SdtElementRule& rule) {
        return !rule.repeats && !parent.present.empty() && parent.present[RankOf(parent, rule)];
    }

    // Moves the children of a closed element, each with its own children, into the order of their rules.
    void PutInSchemaOrder(const OpenElement& element) {
        const auto rank = [&](std::size_t first) { return RankOf(element, *elements_[first].rule); };
        if (std::ranges::is_sorted(element.kept, {}, rank)) return;

        std::vector<std::size_t> order = element.kept;
        // Stable, so that repeated elements such as list items, which share a rank, stay in
        // document order.
        std::ranges::stable_sort(order, {}, rank);
        std::vector<RecordedElement> sorted;
        // The element has just closed, so its subtree reaches to the end of the list.
        sorted.reserve(elements_.size() - element.kept.front());
        for (const std::size_t first : order) {
            const auto next = std::ranges::upper_bound(element.kept, first);
            // A child's records run up to the start of the next child. With children at 2 and 5 of
            // 7 records and the second ranked first, records 5 to 6 are taken before 2 to 4, and
            // all go back from 2 on.
            const std::size_t last = next == element.kept.end() ? elements_.size() : *next;
            std::move(elements_.begin() + first, elements_.begin() + last, std::back_inserter(sorted));
        }
        std::ranges::move(sorted, elements_.begin() + element.kept.front());
    }

    static void RecordAttribute(RecordedElement& element, const XmlName& name, std::string_view value) {
        if (!IsIn(name, element.rule->attribute_space) && !IsIn(name, element.rule->attributes_also_in)) return;
        const auto rule =
            std::ranges::find(element.rule->attributes, FindAttribute(name.local), &SdtAttributeRule::name);
        if (rule == element.rule->attributes.end()) return;
        const std::u16string text = ToUtf16(value);
        // The filter's answer may be a view into `text`, so the record keeps a copy.
        const auto kept = rule->filter(text);
        if (!kept) return;
        // Names in two namespaces, or in none, may mean one attribute. The last counts, in the place of the first.
        const auto same = std::ranges::find(element.attributes, rule->name, &Kept::first);
        if (same != element.attributes.end()) {
            same->second = *kept;
        } else {
            element.attributes.emplace_back(rule->name, *kept);
        }
    }

    // Adds what the schema requires of a string. False when the element cannot stand without what it lacks.
    static bool CompleteAttributes(RecordedElement& element) {
        for (const SdtAttributeRule& rule : element.rule->attributes) {
            if (rule.without == SdtWithoutAttribute::keep ||
                std::ranges::find(element.attributes, rule.name, &Kept::first) != element.attributes.end())
                continue;
            if (rule.without == SdtWithoutAttribute::drop) return false;
            element.attributes.emplace_back(rule.name, u"");
        }
        return true;
    }

    std::vector<RecordedElement>& elements_;
    std::vector<OpenElement> open_ = {{std::span(&SdtWhitelist(), 1)}};  // [0] stands for the document
    std::size_t skipped_depth_ = 0;
};

std::optional<SdtCodeStream> SdtCodeStream::LoadSdtXml(std::u16string_view stored) {
    const std::size_t begin = stored.find(u'<');
    const std::size_t end = stored.find(u'\0');
    // Without a '<', `begin` is npos and so greater than `end`; a '<' after the terminator fails
    // in the same way.
    if (end == std::u16string_view::npos || begin > end) return std::nullopt;

    SdtCodeStream stream;
    try {
        Recorder recorder(stream.elements_);
        ReadXml(stored.substr(begin, end - begin), recorder);
    } catch (const CFError& error) {
        if (error.Code() != ResultCode::malformed) throw;
        return std::nullopt;
    }
    // A lone w:sdt has no properties to write. With two records or more, ReplaySdtCode can rely on
    // path[1].
    if (stream.elements_.size() < 2) return std::nullopt;
    return stream;
}

CXmlNode SdtCodeStream::ReplaySdtCode(CXmlNode container) const {
    std::vector<CXmlNode> path = {container};
    for (const RecordedElement& element : elements_) {
        // path[0] is the container and path[d + 1] the last node of depth d. For an element of
        // depth 1 the path is cut to the container and the w:sdt, which becomes its parent.
        path.resize(element.depth + 1);
        const CXmlNode node = path.back().AddChild(element.rule->space, element.rule->name);
        for (const auto& [name, value] : element.attributes) node.SetAttr(element.rule->attribute_space, name, value);
        path.push_back(node);
    }
    return path[1];
}

}  // namespace qn
