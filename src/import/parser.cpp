/*
 * Turns the reader's events into handler calls through a stack of frames, one for each dispatched
 * element, which holds the handler that its children go to. An element whose parent frame has no
 * such handler only raises a skip counter, so the stack stands still through a skipped subtree.
 * Namespace events keep the prefix map that captures and mc:Choice tests look into. A running
 * capture sees each event before dispatch, skipped elements included.
 */
#include "import/parser.h"

#include <utility>

#include "base/error.h"
#include "base/text.h"

namespace qn {
namespace {

bool IsCompatibilityWrapper(Namespace space, Element name) {
    return space == Namespace::mc &&
           (name == Element::AlternateContent || name == Element::Choice || name == Element::Fallback);
}

std::optional<std::string_view> FindRequires(XmlAttributes attributes) {
    std::optional<std::string_view> prefix;
    for (; !attributes.Empty(); attributes.PopFront()) {
        const XmlName name = attributes.FrontName().Split();
        if (name.local == NameOf(Attribute::Requires) && (name.uri.empty() || name.uri == UriOf(Namespace::mc))) {
            prefix = attributes.FrontValue();
        }
    }
    return prefix;
}

std::string_view MapStrictNamespace(std::string_view uri) {
    const Namespace space = FindNamespace(uri);
    return IsStrict(space) ? UriOf(ToTransitional(space)) : uri;
}

}  // namespace

// The phase goes back to idle only when ReadXml returns, so a handler cannot start a second parse
// on this object, and after an exception the next one does not pass this check.
void Parser::BeginParse(ImportPhase phase, ElementHandler root) {
    Require(phase_ == ImportPhase::idle);
    phase_ = phase;
    element_number_ = 0;
    text_size_ = 0;
    frames_.assign(1, {.children = root});
}

void Parser::ReadText(TextHandler text, ElementHandler end) {
    PushEndHandler(end);
    text_handler_ = text;
}

void Parser::CollectText(std::u16string& target, ElementHandler end) {
    text_target_ = &target;
    ReadText(Bind<&Parser::AppendTextToTarget>(this), end);
}

void Parser::OnNamespaceStart(std::string_view prefix, std::string_view uri) {
    auto declared = scope_.find(prefix);
    if (declared == scope_.end()) declared = scope_.try_emplace(std::string(prefix)).first;
    declared->second.emplace_back(uri);
    if (capture_) capture_writer_.DeclareNamespace(prefix, uri);
}

// A prefix leaves the map with its last URI, so any entry found in scope_ has an innermost URI and
// back() may be called on it.
void Parser::OnNamespaceEnd(std::string_view prefix) {
    const auto declared = scope_.find(prefix);
    declared->second.pop_back();
    if (declared->second.empty()) scope_.erase(declared);
}

void Parser::OnElementStart(RawXmlName raw_name, XmlAttributes attributes) {
    ++element_number_;
    // Inside a skipped subtree the last frame is still that of its root, whose empty handler sends
    // the descendants this way too.
    const bool skipped = !frames_.back().children;
    if (!skipped || capture_) starting_name_ = raw_name.Split();
    // Runs before dispatch, so that a content control's capture is over when the handler gets
    // w:sdtContent. When this element's own handler begins a capture, BeginCapture writes the
    // start tag instead.
    if (capture_) CaptureElementStart(attributes);
    if (skipped) {
        ++skipped_depth_;
    } else {
        Dispatch(attributes);
    }
}

void Parser::Dispatch(XmlAttributes attributes) {
    const HandlerFrame& parent = frames_.back();
    // Copied, because push_back may move the frames and leave `parent` dangling.
    const ElementHandler handler = parent.children;
    const Namespace space = namespaces_.Resolve(starting_name_.uri);
    // In w:r > mc:AlternateContent > mc:Choice > w:drawing, the last three all get w:r as their
    // holder.
    frames_.push_back({.name = FindElement(starting_name_.local),
                       .space = space,
                       .holder = IsCompatibilityWrapper(parent.space, parent.name) ? parent.holder : parent.name});

    if (space == Namespace::mc) {
        OnMarkupCompatibility(attributes);
    } else if (space != Namespace::unknown) {
        attributes_.Begin(space, attributes);
        handler();
    }
}

void Parser::OnElementEnd() {
    if (capture_) capture_writer_.EndElement();
    if (skipped_depth_ > 0) {
        --skipped_depth_;
        return;
    }
    // Depth() stands still in a skipped subtree, but the ends of skipped elements have returned
    // above, so a match here is the captured element itself.
    if (capture_ && capture_->depth == Depth()) EndCapture();
    text_handler_ = {};
    if (const ElementHandler end = frames_.back().end) end();
    frames_.pop_back();
}

void Parser::OnText(std::string_view text) {
    text_size_ += text.size();
    if (capture_) {
        capture_writer_.Text(text);
    } else if (text_handler_) {
        text_.clear();
        AppendUtf16(text_, text);
        text_handler_(text_);
    }
}

// At most one branch of an mc:AlternateContent is walked, and its children go to the handler of the element that holds
// the wrapper.
void Parser::OnMarkupCompatibility(XmlAttributes attributes) {
    if (Name() == Element::AlternateContent) {
        DescendSameHandler();
        return;
    }
    if (Parent().name != Element::AlternateContent || Parent().branch_taken) return;

    if (Name() == Element::Fallback) {
        TakeBranch(Parent().children);
    } else if (Name() == Element::Choice) {
        if (const auto prefix = FindRequires(attributes)) EvaluateChoiceRequires(*prefix);
    }
}

// A choice is taken only in a run, and only for the kinds of drawing that the import reads.
void Parser::EvaluateChoiceRequires(std::string_view prefix) {
    // The whole value is looked up as one prefix, so a list of several finds nothing and the
    // choice is passed over. An empty value is refused first, as it could find the default
    // namespace.
    const auto declared = scope_.find(prefix);
    if (prefix.empty() || declared == scope_.end() || ParentElementToken() != Element::r) return;

    // The scan takes the branch with an empty handler: the drawing is skipped, and so is an
    // mc:Fallback after it, which keeps both phases on the same branch.
    const bool reads_content = phase_ == ImportPhase::storyContent;
    switch (FindNamespace(declared->second.back())) {
    case Namespace::wps:
    case Namespace::wpg:
    case Namespace::wps2008:
    case Namespace::wpg2008: TakeBranch(reads_content ? Parent().children : ElementHandler()); break;
    case Namespace::v: TakeBranch(reads_content ? vml_choice_handler_ : ElementHandler()); break;
    default: break;
    }
}

void Parser::TakeBranch(ElementHandler children) {
    Parent().branch_taken = true;
    Descend(children);
}

void Parser::CaptureSubtree(CaptureHandler done) {
    BeginCapture({.done = done, .depth = Depth()});
}

void Parser::CaptureContentControl(CaptureHandler done) {
    BeginCapture({.done = done, .depth = Depth(), .is_content_control = true});
}

// The root keeps none of its attributes, but gets every declaration in scope, the default one included. The host
// stores a content control's text, which therefore names the Transitional namespaces there.
void Parser::BeginCapture(const Capture& capture) {
    if (capture_) return;
    for (const auto& [prefix, uris] : scope_) {
        capture_writer_.DeclareNamespace(prefix,
                                         capture.is_content_control ? MapStrictNamespace(uris.back()) : uris.back());
    }
    capture_writer_.StartElement(starting_name_, {});
    repeated_declarations_.Spend(capture_writer_.Size());
    capture_ = capture;
}

void Parser::CaptureElementStart(XmlAttributes attributes) {
    // The start tag of w:sdtContent is not written. A w:sdt without one is captured up to its end,
    // by the depth test in OnElementEnd.
    if (capture_->is_content_control && starting_name_.local == NameOf(Element::sdtContent)) {
        EndCapture();
    } else {
        capture_writer_.StartElement(starting_name_, attributes);
    }
}

void Parser::EndCapture() {
    // Copied out because reset() destroys the capture that holds it. IsCapturing() is already
    // false when `done` runs.
    const CaptureHandler done = capture_->done;
    capture_.reset();
    done(capture_writer_.Finish());
}

}  // namespace qn
