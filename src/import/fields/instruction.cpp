/*
 * Takes field instructions apart with a cursor that moves forward over the text. SplitInstruction
 * cuts off the keyword, and the other functions work on the arguments alone: one rewrites them as
 * tokens for the host, the others pick out a number format, a link or a symbol. The keyword, the
 * arguments and the font of a symbol are views into the caller's text, which must outlive them,
 * whereas tokens and link parts are strings of their own.
 */
#include "import/fields/instruction.h"

#include <algorithm>
#include <utility>

#include "base/text.h"
#include "base/text_cursor.h"
#include "import/fields/format_words.h"

namespace qn {
namespace {

constexpr std::u16string_view kFormatSwitch = u"\\*";

bool IsQuotationMark(char16_t unit) {
    return unit == u'"' || unit == u'\'';
}

bool IsAtEscape(const TextCursor& text) {
    return text.Peek() == u'\\' && (text.Peek(1) == u'\\' || text.Peek(1) == u'"');
}

// The backslash and the unit after it, or the two letters after it.
std::u16string_view TakeSwitch(TextCursor& text) {
    // Both units must be letters for the long form: "\h " gives \h, while "\mh" is taken whole.
    return text.Take(IsAsciiLetter(text.Peek(1)) && IsAsciiLetter(text.Peek(2)) ? 3 : 2);
}

// Splits the arguments of an instruction into the host's tokens.
class Tokenizer {
public:
    explicit Tokenizer(std::u16string_view arguments) : text_(arguments) {}

    // A switch is written out when the next one begins or the text ends, because its arguments
    // have to be joined to it first. So "Name \* mergeformat \h" becomes three tokens: "Name", "\*
    // MERGEFORMAT" and "\h". A single backslash at the very end is left out.
    std::u16string Run() && {
        for (text_.SkipBlanks(); !text_.AtEnd() && text_.Rest() != u"\\"; text_.SkipBlanks()) {
            if (IsAtSwitch()) {
                CloseSwitch();
                switch_ = TakeSwitch(text_);
            } else {
                AddArgument(text_.Skip(u"\"") ? TakeQuoted() : TakeBare());
            }
        }
        CloseSwitch();
        return std::move(tokens_);
    }

private:
    // Numeric, general and date formats mean nothing without their argument.
    static bool NeedsArgument(char16_t letter) { return letter == u'#' || letter == u'*' || letter == u'@'; }

    bool IsAtSwitch() const {
        const char16_t letter = text_.Peek(1);
        return text_.Peek() == u'\\' && (IsAsciiLetter(letter) || letter == u'!' || NeedsArgument(letter));
    }

    void CloseSwitch() {
        // In both cases there are no collected arguments to clear: before the first switch they go
        // straight to the tokens.
        if (switch_.empty() || (switch_arguments_.empty() && NeedsArgument(switch_[1]))) return;
        tokens_.append(switch_).append(switch_arguments_).push_back(u'\0');
        switch_arguments_.clear();
    }

    void AddArgument(std::u16string_view argument) {
        if (argument.empty()) return;
        // A word without a canonical form goes on as written, and so does a quoted one, which
        // still has its marks here.
        if (switch_ == kFormatSwitch) argument = MapNumberFormatWord(argument).value_or(argument);
        if (switch_.empty()) {
            tokens_.append(argument).push_back(u'\0');
        } else {
            switch_arguments_.append(u" ").append(argument);
        }
    }

    // The marks stay part of the argument, so "" is not lost as empty. The closing one is added
    // even where the text ends without it.
    std::u16string TakeQuoted() {
        std::u16string argument = u"\"";
        while (!text_.AtEnd() && !text_.Skip(u"\"")) CopyCharacter(argument);
        return argument + u'"';
    }

    std::u16string TakeBare() {
        std::u16string argument;
        // The backslash is taken in either case, or Run would meet it again and never advance. It
        // is kept only before the first switch.
        if (text_.Peek() == u'\\' && !IsAtEscape(text_)) {
            const std::u16string_view stray_backslash = text_.Take(1);
            if (switch_.empty()) argument = stray_backslash;
        }
        // A bare argument also ends at a switch without a space between: "a\h" gives "a" and then
        // \h.
        while (!text_.AtEnd() && text_.Peek() != u' ' && (text_.Peek() != u'\\' || IsAtEscape(text_))) {
            CopyCharacter(argument);
        }
        return argument;
    }

    // An escape is copied whole; of the control characters only the tab is.
    void CopyCharacter(std::u16string& argument) {
        const std::u16string_view character = text_.Take(IsAtEscape(text_) ? 2 : 1);
        if (character[0] >= u' ' || character[0] == u'\t') argument += character;
    }

    TextCursor text_;
    std::u16string tokens_;
    std::u16string_view switch_;  // takes all arguments up to the next switch
    std::u16string switch_arguments_;
};

void SkipSpaces(TextCursor& text) {
    text.TakeWhile([](char16_t unit) { return unit == u' '; });
}

// The unit that ends the link argument or font name that begins here. An opening quotation mark is passed.
char16_t BeginValue(TextCursor& text) {
    return IsQuotationMark(text.Peek()) ? text.Take(1)[0] : u' ';
}

// A path may end with a single backslash, so \" is an escape only where `escapes_quotes` says so.
std::u16string TakeLinkArgument(TextCursor& text, bool escapes_quotes) {
    SkipSpaces(text);
    std::u16string argument;
    // A switch stands where the value was expected. It is not taken, so the caller can still read
    // it.
    if (text.Peek() == u'\\') return argument;
    const char16_t delimiter = BeginValue(text);
    while (!text.AtEnd() && text.Peek() != delimiter) {
        if (IsAtEscape(text) && (escapes_quotes || text.Peek(1) == u'\\')) text.Take(1);
        argument += text.Take(1);
    }
    text.Take(1);
    return argument;
}

// 0 when the number is missing or above `limit`.
std::int64_t TakeNumber(TextCursor& text, std::uint32_t radix, std::int64_t limit) {
    std::int64_t number = 0;
    while (const auto digit = ParseDigits(text.Rest(), 1, radix)) {
        // Once above the limit the number stays at limit + 1, so a long row of digits cannot
        // overflow, yet all of them are taken. With a limit of 65535, 70000 is held at 65536 and
        // the result is 0.
        number = std::min(number * radix + *digit, limit + 1);
        text.Take(1);
    }
    return number > limit ? 0 : number;
}

char16_t TakeCharacterCode(TextCursor& text) {
    constexpr std::int64_t kMaxCode = 0xFFFF;
    // Hexadecimal goes first, since a decimal code that begins with 0 counts as none.
    if (text.Skip(u"0x") || text.Skip(u"0X")) return static_cast<char16_t>(TakeNumber(text, 16, kMaxCode));
    return text.Peek() == u'0' ? u'\0' : static_cast<char16_t>(TakeNumber(text, 10, kMaxCode));
}

std::int32_t TakePointsAsHalfPoints(TextCursor& text) {
    // Leaves room for the fraction: 1073741822 points double to 2147483644, and rounding adds 2 at
    // most, which still fits 32 bits.
    constexpr std::int64_t kMaxPoints = INT32_MAX / 2 - 1;
    const std::int64_t points = TakeNumber(text, 10, kMaxPoints);
    std::int64_t hundredths = 0;  // further digits cannot change the rounding
    if (text.Skip(u".") || text.Skip(u",")) {
        const std::u16string_view fraction = text.TakeWhile(IsAsciiDigit);
        if (!fraction.empty()) hundredths += (fraction[0] - u'0') * 10;
        if (fraction.size() > 1) hundredths += fraction[1] - u'0';
    }
    // Rounds to the nearest half-point: 10.24 gives 20 + 49 / 50 = 20, and 10.25 gives 20 + 50 /
    // 50 = 21.
    return static_cast<std::int32_t>(points * 2 + (hundredths + 25) / 50);
}

}  // namespace

FieldInstruction SplitInstruction(std::u16string_view instruction) {
    TextCursor text(TrimSpaces(instruction));
    text.Skip(u"\\");
    // An equals sign is a keyword by itself, so "=A1+2" splits into "=" and "A1+2". Other keywords
    // need no space before a switch or quotation mark; with none of these, the whole text is the
    // keyword.
    const std::size_t length = text.Peek() == u'=' ? 1 : text.Rest().find_first_of(u" \\\"");
    const std::u16string_view keyword = text.Take(length);
    return {keyword, TrimSpaces(text.Rest())};
}

std::u16string TokenizeArguments(std::u16string_view arguments) {
    return Tokenizer(arguments).Run();
}

std::optional<HostListKind> FieldNumberFormat(std::u16string_view arguments) {
    TextCursor text(arguments);
    text.SkipBlanks();
    // The first argument is passed as a unit, so that a backslash inside it is not taken for a
    // switch.
    if (text.Peek() != u'\\') text.TakeArgument();
    for (;;) {
        text.Take(text.Rest().find(u'\\'));
        if (text.AtEnd()) return std::nullopt;
        const std::u16string_view name = TakeSwitch(text);
        text.SkipBlanks();
        const std::u16string_view argument = text.TakeArgument();
        if (name != kFormatSwitch || argument.empty()) continue;
        const auto word = MapNumberFormatWord(argument);
        if (!word) return std::nullopt;
        // A text format gives nothing and the search goes on: "\* MERGEFORMAT \* roman" ends with
        // lowerRoman. An unknown word, by contrast, ends it above.
        if (const auto format = NumberFormatOfWord(*word)) return format;
    }
}

LinkInstruction ParseHyperlinkInstruction(std::u16string_view arguments) {
    TextCursor text(arguments);
    LinkInstruction link;
    link.target = TakeLinkArgument(text, false);
    SkipSpaces(text);
    // The anchor is looked for directly after the target, the place where Hyperlink::AsArguments
    // writes it.
    if (text.Skip(u"\\l") || text.Skip(u"\\L")) link.anchor = TakeLinkArgument(text, true);
    return link;
}

std::optional<SymbolInstruction> ParseSymbolInstruction(std::u16string_view arguments) {
    TextCursor text(arguments);
    SkipSpaces(text);
    SymbolInstruction symbol;
    symbol.character = TakeCharacterCode(text);
    if (symbol.character == 0) return std::nullopt;

    for (SkipSpaces(text); text.Skip(u"\\"); SkipSpaces(text)) {
        const std::u16string_view letter = text.Take(1);
        SkipSpaces(text);
        if (letter == u"f" || letter == u"F") {
            // No font name was given; what has been read so far is returned.
            if (text.Peek() == u'\\') break;
            symbol.font = text.TakeDelimited(BeginValue(text));
        } else if (letter == u"s" || letter == u"S") {
            symbol.size = TakePointsAsHalfPoints(text);
        }
    }
    return symbol;
}

}  // namespace qn
