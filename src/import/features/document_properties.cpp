/*
 * Takes the title, the hyperlink base and the writing application from the two property parts of a
 * package. For each part a root handler checks the root element, then a child handler collects the
 * text of the few elements in use. The application name is examined only when its element ends, as
 * its text is complete then; it may set one flag and clear another in the result.
 */
#include "import/features/document_properties.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/text.h"
#include "import/package_index.h"
#include "import/parser.h"

namespace qn {
namespace {

using Version = std::array<std::int32_t, 4>;

// The space at the end belongs to the prefix, so what follows it starts at the version number.
constexpr std::u16string_view kProductPrefix = u"QN_DOX ";
constexpr Version kReleaseWithoutFirstCellMargin{14, 0, 100, 500};

// Four numbers with dots between them; anything may follow.
std::optional<Version> ParseVersion(std::u16string_view text) {
    Version version{};
    for (std::int32_t& number : version) {
        // The address tells the first number, which has no dot before it, from the others.
        if (&number != &version.front()) {
            if (!text.starts_with(u'.')) return std::nullopt;
            text.remove_prefix(1);
        }
        const std::u16string_view digits(text.begin(), std::ranges::find_if_not(text, IsAsciiDigit));
        if (digits.empty()) return std::nullopt;
        // A run of digits too long for 32 bits is held at the limit instead of overflowing.
        number = ParseIntSaturating(digits);
        text.remove_prefix(digits.size());
    }
    return version;
}

// The handlers of the core and the extended properties.
class PropertiesReader {
public:
    PropertiesReader(Parser& parser, DocumentProperties& properties) : parser_(parser), properties_(properties) {}

    void OnCorePropertiesRoot() {
        // A part with another root is passed over, and the defaults stay.
        if (parser_.NameIn(Namespace::cp) != Element::coreProperties) return;
        parser_.Descend(Bind<&PropertiesReader::OnCorePropertiesChild>(this));
    }

    void OnAppPropertiesRoot() {
        if (parser_.NameIn(Namespace::extendedProperties) != Element::Properties) return;
        parser_.Descend(Bind<&PropertiesReader::OnAppPropertiesChild>(this));
    }

private:
    void OnCorePropertiesChild() {
        if (parser_.NameIn(Namespace::dc) == Element::title) CollectElementText(properties_.title);
    }

    void OnAppPropertiesChild() {
        switch (parser_.NameIn(Namespace::extendedProperties)) {
        case Element::Application:
            CollectElementText(application_, Bind<&PropertiesReader::OnApplicationName>(this));
            break;
        case Element::HyperlinkBase: CollectElementText(properties_.hyperlink_base); break;
        default: break;
        }
    }

    void OnApplicationName() {
        const std::u16string_view name = TrimSpaces(application_);
        if (!name.starts_with(kProductPrefix)) return;
        properties_.written_by_this_filter = true;
        // A version that cannot be parsed compares unequal, so the rule stays on for it.
        if (ParseVersion(name.substr(kProductPrefix.size())) == kReleaseWithoutFirstCellMargin) {
            properties_.first_cell_margin_rule = false;
        }
    }

    void CollectElementText(std::u16string& target, ElementHandler end = {}) {
        // Emptied first, so that when an element is repeated, nothing of the earlier text remains.
        target.clear();
        parser_.CollectText(target, end);
    }

    Parser& parser_;
    DocumentProperties& properties_;
    std::u16string application_;
};

}  // namespace

void ReadDocPropsParts(PackageIndex& package, Parser& parser, DocumentProperties& properties) {
    // The handlers point to this local object, so both parts have to be parsed before the function
    // returns.
    PropertiesReader reader(parser, properties);
    package.ParsePart(WellKnownPart::coreProperties, Bind<&PropertiesReader::OnCorePropertiesRoot>(&reader));
    package.ParsePart(WellKnownPart::extendedProperties, Bind<&PropertiesReader::OnAppPropertiesRoot>(&reader));
}

}  // namespace qn
