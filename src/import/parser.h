#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "base/delegate.h"
#include "base/vocabulary/names.h"
#include "base/xml/capture_writer.h"
#include "base/xml/reader.h"
#include "import/attributes.h"
#include "import/repetition_budget.h"

namespace qn {

using ElementHandler = Delegate<>;
using TextHandler = Delegate<std::u16string_view>;
using CaptureHandler = Delegate<std::string_view /*UTF-8*/>;

// The parse that is running. Every story is parsed twice: a scan of its structure, then its content. Any other part
// is read once, by handlers of its own.
enum class ImportPhase : std::uint8_t {
    idle,
    storyScan,
    storyContent,
    part,
};

// The parse driver: reads one XML part at a time and hands each element to the handler that its parent chose.
//
// A start handler looks at the current element and says what it wants of it by calling one of Descend,
// DescendSameHandler, PushEndHandler, ReadText or CollectText. When it calls none, the element's subtree is skipped.
// Elements of unknown namespaces are skipped too, and markup-compatibility wrappers are resolved here, so handlers see
// neither.
class Parser final : private XmlEvents {
public:
    // Hands the root element of anything that ReadXml takes to `root`. An exception from a handler ends the parse and
    // leaves this call.
    template <class Xml>
    void Parse(ImportPhase phase, Xml&& xml, ElementHandler root) {
        BeginParse(phase, root);
        ReadXml(std::forward<Xml>(xml), static_cast<XmlEvents&>(*this));
        phase_ = ImportPhase::idle;
    }
    ImportPhase Phase() const { return phase_; }

    // The current element (in a start or end handler): its name in any namespace, and its namespace as written.
    Element Name() const { return frames_.back().name; }
    Namespace Space() const { return frames_.back().space; }

    // The name when the element is in that namespace or its Strict twin, else Element::unknown.
    Element NameIn(Namespace transitional) const {
        return ToTransitional(Space()) == transitional ? Name() : Element::unknown;
    }
    Element WordElement() const { return NameIn(Namespace::w); }

    // The enclosing element, markup-compatibility wrappers aside; Element::unknown at the root.
    Element ParentElementToken() const { return frames_.back().holder; }

    // The root element has depth 1.
    std::size_t Depth() const { return frames_.size() - 1; }

    // The position of the element that is starting among all elements of the part, from 1. Skipped elements count, so
    // both parses of a story give an element the same number.
    std::uint32_t ElementNumber() const { return element_number_; }

    // The bytes of text that the part has had so far, read or skipped.
    std::size_t TextSize() const { return text_size_; }

    // Only in a start handler.
    AttributeIterator& Attributes() { return attributes_; }

    // The element's children go to `children`; `end` runs at its end.
    void Descend(ElementHandler children, ElementHandler end = {}) {
        frames_.back().children = children;
        frames_.back().end = end;
    }

    // The element's children go to the handler that got the element.
    void DescendSameHandler(ElementHandler end = {}) { Descend(Parent().children, end); }

    // The element's children are skipped.
    void PushEndHandler(ElementHandler end) { Descend({}, end); }

    // The element's text goes to `text`, perhaps in pieces; a surrogate pair is never split.
    void ReadText(TextHandler text, ElementHandler end = {});

    // The element's text is appended to `target`, which must stay in place until the element ends.
    void CollectText(std::u16string& target, ElementHandler end = {});

    // A capture copies the current element as XML text that stands alone, and gives it to `done`. A request made while
    // a capture is running is ignored.
    bool IsCapturing() const { return capture_.has_value(); }

    // Captures the whole element; `done` runs before its end handler. The start handler must not descend.
    void CaptureSubtree(CaptureHandler done);

    // Captures a w:sdt up to its w:sdtContent, with Transitional namespaces. Its children are dispatched as usual, and
    // `done` runs before w:sdtContent is.
    void CaptureContentControl(CaptureHandler done);

    // Gets the children of an mc:Choice that requires VML.
    void SetVmlChoiceHandler(ElementHandler handler) { vml_choice_handler_ = handler; }

private:
    // One open element that a handler has seen.
    struct HandlerFrame {
        Element name = Element::unknown;
        Namespace space = Namespace::none;
        Element holder = Element::unknown;
        bool branch_taken = false;  // of an mc:AlternateContent
        ElementHandler children;
        ElementHandler end;
    };

    struct Capture {
        CaptureHandler done;
        std::size_t depth = 0;
        bool is_content_control = false;
    };

    void OnNamespaceStart(std::string_view prefix, std::string_view uri) override;
    void OnNamespaceEnd(std::string_view prefix) override;
    void OnElementStart(RawXmlName raw_name, XmlAttributes attributes) override;
    void OnElementEnd() override;
    void OnText(std::string_view text) override;

    void BeginParse(ImportPhase phase, ElementHandler root);
    HandlerFrame& Parent() { return frames_[frames_.size() - 2]; }
    void Dispatch(XmlAttributes attributes);
    void AppendTextToTarget(std::u16string_view text) { text_target_->append(text); }

    void OnMarkupCompatibility(XmlAttributes attributes);
    void EvaluateChoiceRequires(std::string_view prefix);
    void TakeBranch(ElementHandler children);

    void BeginCapture(const Capture& capture);
    void CaptureElementStart(XmlAttributes attributes);
    void EndCapture();

    ImportPhase phase_ = ImportPhase::idle;
    std::vector<HandlerFrame> frames_;  // [0] stands for the document
    std::size_t skipped_depth_ = 0;     // open elements below the last frame
    std::uint32_t element_number_ = 0;
    std::size_t text_size_ = 0;
    XmlName starting_name_;
    NamespaceCache namespaces_;
    AttributeIterator attributes_;

    TextHandler text_handler_;
    std::u16string* text_target_ = nullptr;
    std::u16string text_;

    // Each declared prefix with its URIs, the innermost last.
    std::map<std::string, std::vector<std::string>, std::less<>> scope_;
    ElementHandler vml_choice_handler_;

    std::optional<Capture> capture_;
    CaptureWriter capture_writer_;
    // Enough for the usual declarations of a part on as many content controls as the host can hold.
    RepetitionBudget repeated_declarations_{256};
};

}  // namespace qn
