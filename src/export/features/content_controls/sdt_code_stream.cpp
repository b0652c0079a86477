#include "export/features/content_controls/sdt_code_stream.h"

#include <algorithm>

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
    const auto found =
        std::ranges::find_if(rules, [&](const auto& rule) { return rule.name == element && IsIn(name, rule.space); });
    return found == rules.end() ? nullptr : &*found;
}

}  // namespace

class SdtCodeStream::Recorder final : public XmlEvents {
public:
    explicit Recorder(std::vector<RecordedElement>& elements) : elements_(elements) {}

    void OnElementStart(RawXmlName name, XmlAttributes attributes) override {
        if (skipped_depth_ != 0 || !Record(name.Split(), attributes)) ++skipped_depth_;
    }

    void OnElementEnd() override {
        if (skipped_depth_ != 0) {
            --skipped_depth_;
        } else {
            open_.pop_back();
        }
    }

private:
    struct OpenElement {
        std::span<const SdtElementRule> children;
        bool has_type = false;
    };

    bool Record(const XmlName& name, XmlAttributes attributes) {
        const SdtElementRule* rule = FindRule(open_.back().children, name);
        if (rule == nullptr || (rule->is_type && std::exchange(open_.back().has_type, true))) return false;

        RecordedElement element{rule, open_.size() - 1, {}};
        for (; !attributes.Empty(); attributes.PopFront()) {
            RecordAttribute(element, attributes.FrontName().Split(), attributes.FrontValue());
        }
        if (!HasRequiredAttributes(element)) return false;
        elements_.push_back(std::move(element));
        open_.push_back({rule->children});
        return true;
    }

    static void RecordAttribute(RecordedElement& element, const XmlName& name, std::string_view value) {
        if (!IsIn(name, element.rule->attribute_space) && !IsIn(name, element.rule->space)) return;
        const auto rule =
            std::ranges::find(element.rule->attributes, FindAttribute(name.local), &SdtAttributeRule::name);
        if (rule == element.rule->attributes.end()) return;
        const std::u16string text = ToUtf16(value);
        if (const auto kept = rule->filter(text)) element.attributes.emplace_back(rule->name, *kept);
    }

    static bool HasRequiredAttributes(const RecordedElement& element) {
        return std::ranges::all_of(element.rule->attributes, [&](const SdtAttributeRule& rule) {
            return !rule.required ||
                   std::ranges::any_of(element.attributes, [&](const auto& kept) { return kept.first == rule.name; });
        });
    }

    std::vector<RecordedElement>& elements_;
    std::vector<OpenElement> open_ = {{std::span(&SdtWhitelist(), 1)}};  // [0] stands for the document
    std::size_t skipped_depth_ = 0;
};

std::optional<SdtCodeStream> SdtCodeStream::LoadSdtXml(std::u16string_view stored) {
    const std::size_t begin = stored.find(u'<');
    const std::size_t end = stored.find(u'\0');
    if (end == std::u16string_view::npos || begin > end) return std::nullopt;

    SdtCodeStream stream;
    try {
        Recorder recorder(stream.elements_);
        ReadXml(stored.substr(begin, end - begin), recorder);
    } catch (const CFError& error) {
        if (error.Code() != ResultCode::malformed) throw;
        return std::nullopt;
    }
    if (stream.elements_.size() < 2) return std::nullopt;
    return stream;
}

CXmlNode SdtCodeStream::ReplaySdtCode(CXmlNode container) const {
    std::vector<CXmlNode> path = {container};
    for (const RecordedElement& element : elements_) {
        path.resize(element.depth + 1);
        const CXmlNode node = path.back().AddChild(element.rule->space, element.rule->name);
        for (const auto& [name, value] : element.attributes) node.SetAttr(element.rule->attribute_space, name, value);
        path.push_back(node);
    }
    return path[1];
}

}  // namespace qn
