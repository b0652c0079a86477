#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace qn {

// Takes a text apart from the front.
class TextCursor {
public:
    explicit TextCursor(std::u16string_view text) : rest_(text) {}

    bool AtEnd() const { return rest_.empty(); }
    std::u16string_view Rest() const { return rest_; }

    // NUL beyond the end.
    char16_t Peek(std::size_t ahead = 0) const { return ahead < rest_.size() ? rest_[ahead] : u'\0'; }

    // At most `count` units.
    std::u16string_view Take(std::size_t count) {
        const std::u16string_view taken = rest_.substr(0, count);
        rest_.remove_prefix(taken.size());
        return taken;
    }

    template <class Predicate>
    std::u16string_view TakeWhile(Predicate accepts) {
        return Take(static_cast<std::size_t>(std::ranges::find_if_not(rest_, accepts) - rest_.begin()));
    }

    // Everything before the next `delimiter`, which is passed too; the rest when there is none.
    std::u16string_view TakeDelimited(char16_t delimiter) {
        const std::u16string_view taken = Take(rest_.find(delimiter));
        Take(1);
        return taken;
    }

    // Blanks and control characters separate words.
    void SkipBlanks() {
        TakeWhile([](char16_t unit) { return unit <= u' '; });
    }
    std::u16string_view TakeWord() {
        return TakeWhile([](char16_t unit) { return unit > u' '; });
    }

    // A word, or what stands between quotation marks.
    std::u16string_view TakeArgument() { return Skip(u"\"") ? TakeDelimited(u'"') : TakeWord(); }

    // Passes `expected` when it comes next.
    bool Skip(std::u16string_view expected) {
        if (!rest_.starts_with(expected)) return false;
        rest_.remove_prefix(expected.size());
        return true;
    }

private:
    std::u16string_view rest_;
};

}  // namespace qn
