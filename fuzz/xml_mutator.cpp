// Nearly every change of a byte makes XML ill-formed, and then no handler sees it. These mutations keep it well-formed:
// they move, repeat and drop whole elements, and change values and text.

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

// Gives libFuzzer a mutation and a crossover that work on the structure of XML. An Outline records
// where elements and values lie, as offsets into the input; a Mutator picks among them with a
// generator started from the fuzzer's seed and builds a new string, which Deliver copies into the
// fuzzer's buffer. LLVMFuzzerMutate, which libFuzzer provides, makes the changes at byte level: to
// a single value, or to the whole input when the outline offers too little.
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t max_size);

namespace {

// Among them are the limits of 16-bit and 32-bit integers and numbers just past them. None holds a
// character that XML would need escaped, so they are put in as they stand.
constexpr auto kTellingValues = std::to_array<std::string_view>({
    "",        "0",          "1",           "2",          "3",
    "-1",      "8",          "9",           "63",         "255",
    "1440",    "-1440",      "32767",       "32768",      "-32769",
    "65536",   "2147483647", "-2147483648", "4294967295", "27273042316900",
    "1e999pt", "50%",        "auto",        "restart",    "continue",
});

struct Span {
    std::size_t begin = 0;
    std::size_t size = 0;
};

// `parent` points into the outlined text, which must therefore outlive the outline. It keeps the
// tag's opening bracket, as in "<w:p".
struct Element {
    Span whole;
    std::string_view parent;
};

// Where the elements, and the attribute values and texts, of the input lie. It need not be sound XML.
struct Outline {
    explicit Outline(std::string_view text);

    std::vector<Element> elements;
    std::vector<Span> values;
};

// Goes from tag to tag with a stack of open elements. In "<a><b/>x</a>", b is recorded as begin 3,
// size 4, parent "<a", and the text x as begin 7, size 1. The root has no parent and is not
// recorded, so no mutation drops or repeats it.
Outline::Outline(std::string_view text) {
    constexpr auto npos = std::string_view::npos;
    struct Open {
        std::size_t begin;
        std::string_view name;
    };
    std::vector<Open> open;
    for (std::size_t begin = text.find('<'), end = 0; begin != npos; begin = text.find('<', end)) {
        if (begin > end && !open.empty()) values.push_back({end, begin - end});
        const std::size_t close = text.find('>', begin);
        if (close == npos) break;
        end = close + 1;

        const std::string_view tag = text.substr(begin, end - begin);
        if (tag[1] == '?') continue;
        if (tag[1] != '/') open.push_back({begin, tag.substr(0, tag.find_first_of(" />"))});
        for (std::size_t at = tag.find("=\""); at != npos; at = tag.find("=\"", at + 2)) {
            // Without a closing quote the count is huge, and substr cuts it to the end of the tag.
            const std::string_view value = tag.substr(at + 2, tag.find('"', at + 2) - at - 2);
            // Changing a namespace's address would make every name that uses it unknown to a
            // reader.
            if (!value.starts_with("http://schemas")) values.push_back({begin + at + 2, value.size()});
        }
        if ((tag[1] == '/' || tag.ends_with("/>")) && !open.empty()) {
            const std::size_t first = open.back().begin;
            open.pop_back();
            if (!open.empty()) elements.push_back({{first, end - first}, open.back().name});
        }
    }
}

class Mutator {
public:
    Mutator(std::string_view text, unsigned seed) : text_(text), outline_(text), random_(seed) {}

    // Pick takes a remainder by the range's size, so neither list may be empty when Mutate runs.
    bool CanMutate() const { return !outline_.elements.empty() && !outline_.values.empty(); }

    std::string Mutate() {
        const Span element = Pick(outline_.elements).whole;
        // 6 and 7 both reach the default, so a quarter of the draws edit a value's bytes.
        switch (random_() % 8) {
        case 0: return Replace(element, "");
        case 1: return Replace(element, Repeated(TextOf(element), 2 + random_() % 3));
        case 2: return Insert(text_, outline_);
        case 3: return Replace({element.begin, 0}, TextOf(Pick(outline_.elements).whole));
        case 4: return Replace(Pick(outline_.values), TextOf(Pick(outline_.values)));
        case 5: return Replace(Pick(outline_.values), Pick(kTellingValues));
        default: return MutateValue(Pick(outline_.values));
        }
    }

    // Puts an element of the donor under a parent like its own, when a few tries find one.
    std::string Insert(std::string_view donor_text, const Outline& donor) {
        const Element& gift = Pick(donor.elements);
        const Element* neighbour = &Pick(outline_.elements);
        // Parents are compared by name, which also works between two inputs. After 200 misses the
        // last pick serves, whatever its parent.
        for (int tries = 0; tries < 200 && neighbour->parent != gift.parent; ++tries)
            neighbour = &Pick(outline_.elements);
        const std::size_t place = neighbour->whole.begin + (random_() % 2 != 0 ? neighbour->whole.size : 0);
        return Replace({place, 0}, donor_text.substr(gift.whole.begin, gift.whole.size));
    }

private:
    template <class Range>
    const typename Range::value_type& Pick(const Range& range) {
        return range[random_() % range.size()];
    }

    static std::string Repeated(std::string_view text, std::size_t count) {
        std::string repeated;
        while (count-- > 0) repeated += text;
        return repeated;
    }

    std::string_view TextOf(Span span) const { return text_.substr(span.begin, span.size); }
    std::string Replace(Span span, std::string_view with) const {
        return std::string(text_).replace(span.begin, span.size, with);
    }

    std::string MutateValue(Span span) const {
        std::string value(TextOf(span));
        // Leaves room to grow: a value of 4 bytes may become one of up to 36.
        value.resize(span.size + 32);
        value.resize(LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(value.data()), span.size, value.size()));
        // Drops what could end the value or start markup. A lost ampersand turns an entity into
        // plain text: "a&amp;b" becomes "aamp;b".
        std::erase_if(value, [](char c) { return c < ' ' || c == '<' || c == '&' || c == '"'; });
        return Replace(span, value);
    }

    std::string_view text_;
    Outline outline_;
    std::minstd_rand random_;
};

std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

std::size_t Deliver(const std::string& text, std::uint8_t* out, std::size_t max_size) {
    // Too long a text is given up rather than cut, since a cut would leave elements open.
    if (text.size() > max_size) return 0;
    std::ranges::copy(text, out);
    return text.size();
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t max_size,
                                               unsigned seed) {
    Mutator mutator(AsText(data, size), seed);
    // One seed in 16 still gets plain byte changes, which can also break the XML.
    if (!mutator.CanMutate() || seed % 16 == 0) return LLVMFuzzerMutate(data, size, max_size);
    return Deliver(mutator.Mutate(), data, max_size);
}

extern "C" std::size_t LLVMFuzzerCustomCrossOver(const std::uint8_t* data, std::size_t size, const std::uint8_t* other,
                                                 std::size_t other_size, std::uint8_t* out, std::size_t max_size,
                                                 unsigned seed) {
    Mutator mutator(AsText(data, size), seed);
    const Outline donor(AsText(other, other_size));
    if (!mutator.CanMutate() || donor.elements.empty()) return 0;
    return Deliver(mutator.Insert(AsText(other, other_size), donor), out, max_size);
}
