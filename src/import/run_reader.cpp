#include "import/run_reader.h"

#include <optional>
#include <utility>

#include "base/text.h"
#include "import/features/drawings/drawing_reader.h"
#include "import/features/fonts/font_selector.h"
#include "import/features/fonts/symbol_writer.h"
#include "import/fields/field_reader.h"
#include "import/parser.h"
#include "import/properties/format_reader.h"
#include "import/properties/format_state.h"
#include "import/properties/run_committer.h"
#include "import/story.h"

namespace qn {
namespace {

// 1 for half of a surrogate pair or a character with which the host structures a story, else 0. The test has no
// branch, so that a loop over many characters takes them many at a time.
unsigned IsSpecial(char16_t c) {
    static_assert(kStoryEnd == 0 && kObjectAnchor == 1);
    constexpr char16_t kSurrogates = 0xD800;
    constexpr char16_t kSurrogateCount = 0x800;
    return static_cast<unsigned>(static_cast<char16_t>(c - kSurrogates) < kSurrogateCount) |
           static_cast<unsigned>(c <= kObjectAnchor) | static_cast<unsigned>(c == kParagraphEnd);
}

bool IsOrdinary(char16_t c) {
    return IsSpecial(c) == 0;
}

bool AreAllOrdinary(std::u16string_view text) {
    unsigned found = 0;
    for (const char16_t c : text) found |= IsSpecial(c);
    return found == 0;
}

}  // namespace

RunReader::RunReader(Parser& parser, Story& story, FormatState& formats, FormatReader& format_reader,
                     FontSelector& font_selector, RunCommitter& runs, FieldReader& fields, SymbolWriter& symbols,
                     DrawingReader& drawings)
    : parser_(parser),
      story_(story),
      formats_(formats),
      format_reader_(format_reader),
      font_selector_(font_selector),
      runs_(runs),
      fields_(fields),
      symbols_(symbols),
      drawings_(drawings) {}

void RunReader::BeginRun() {
    formats_.run = formats_.base_run;
    parser_.Descend(Bind<&RunReader::OnRunChild>(this));
}

void RunReader::OnRunChild() {
    switch (parser_.WordElement()) {
    case Element::rPr:
        parser_.Descend(Bind<&FormatReader::OnRunPropertiesChild>(&format_reader_),
                        Bind<&RunReader::OnRunPropertiesEnd>(this));
        break;
    case Element::t: OnText(); break;
    case Element::instrText: fields_.SelectTextHandler(Bind<&RunReader::AppendText>(this)); break;
    case Element::fldChar: fields_.OnFldChar(); break;
    case Element::sym: symbols_.OnSym(); break;
    case Element::tab: AppendChar(kTab); break;
    case Element::cr: AppendChar(kLineBreak); break;
    case Element::noBreakHyphen: AppendChar(u'-'); break;
    case Element::softHyphen: AppendChar(kOptionalHyphen); break;
    case Element::br: OnBreak(); break;
    case Element::drawing:
    case Element::object:
    case Element::pict: OnDrawing(); break;
    case Element::ruby: OnRuby(); break;
    default: break;
    }
}

// Text within a field's instruction is no part of it: only w:instrText is.
void RunReader::OnText() {
    if (fields_.CanOutputText()) parser_.ReadText(Bind<&RunReader::AppendText>(this));
}

void RunReader::OnRunPropertiesEnd() {
    font_selector_.SelectFontForChar(kNeutralChar);
}

void RunReader::OnBreak() {
    // A type of another namespace is not the break's; of two WordprocessingML ones the last counts.
    std::optional<ST_BrType> type = ST_BrType::textWrapping;
    for (AttributeIterator& attributes = parser_.Attributes(); attributes.NextAttribute();) {
        if (attributes.WordAttribute() == Attribute::type) type = attributes.Value().ParseEnum<ST_BrType>();
    }
    if (!type) return;
    switch (*type) {
    case ST_BrType::column: AppendChar(kColumnBreak); break;
    case ST_BrType::page: AppendChar(kPageBreak); break;
    case ST_BrType::textWrapping: AppendChar(kLineBreak); break;
    }
}

void RunReader::OnDrawing() {
    if (!fields_.CanOutputText()) return;
    switch (parser_.Name()) {
    case Element::drawing: drawings_.BeginDrawing(); break;
    case Element::object: drawings_.BeginObject(); break;
    default: drawings_.BeginPict(); break;
    }
}

// The base is the text itself, and the host cannot show the reading above it: w:rt is left out. Tracked changes in
// the base read as accepted, as everywhere else.
void RunReader::OnRuby() {
    if (ruby_depth_++ == 0) ruby_run_ = formats_.run;
    parser_.Descend(Bind<&RunReader::OnRubyChild>(this), Bind<&RunReader::EndRuby>(this));
}

void RunReader::OnRubyChild() {
    if (parser_.WordElement() == Element::rubyBase) parser_.Descend(ruby_base_reader_);
}

void RunReader::EndRuby() {
    if (--ruby_depth_ != 0) return;
    formats_.run = ruby_run_;
    OnRunPropertiesEnd();
}

void RunReader::AppendText(std::u16string_view text) {
    if (!fields_.CanOutputText()) return;
    std::u16string_view rest = StorableText(text);
    if (!rest.empty() && IsAllAscii(rest)) {
        font_selector_.SelectFontForChar(rest.front());  // the choice is the same for all of ASCII
        story_.buffer.Append(std::exchange(rest, {}));
    }
    while (!rest.empty()) {
        const std::size_t count = font_selector_.SelectFontForText(rest);
        story_.buffer.Append(rest.substr(0, count));
        rest.remove_prefix(count);
    }
    runs_.CommitFormatRun();
}

// The text without reserved characters and lone surrogates, and in capitals where the run asks for them: the host has
// no such format.
std::u16string_view RunReader::StorableText(std::u16string_view text) {
    const bool all_caps = formats_.run.IsAllCaps();
    if (!all_caps && AreAllOrdinary(text)) return text;

    storable_text_.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsOrdinary(text[i])) {
            storable_text_ += all_caps ? ToUpperChar(text[i]) : text[i];
        } else if (BeginsSurrogatePair(text, i)) {
            storable_text_ += text.substr(i++, 2);
        }
    }
    return storable_text_;
}

}  // namespace qn
