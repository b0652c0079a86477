#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "base/numeric.h"
#include "base/vocabulary/names.h"
#include "base/vocabulary/package_types.h"
#include "base/vocabulary/values.h"

namespace qn {
namespace {

template <class Token>
void ExpectEveryRowIsFound(std::size_t count, Token (*find)(std::string_view), std::string_view (*text_of)(Token)) {
    for (std::size_t row = 0; row < count; ++row) {
        const auto token = static_cast<Token>(row);
        EXPECT_EQ(find(text_of(token)), token) << text_of(token);
    }
}

TEST(Vocabulary, EveryNameIsFoundAsItsToken) {
    ExpectEveryRowIsFound<Element>(kElementCount, FindElement, NameOf);
    ExpectEveryRowIsFound<Attribute>(kAttributeCount, FindAttribute, NameOf);
    ExpectEveryRowIsFound<Namespace>(kNamespaceCount, FindNamespace, UriOf);
    EXPECT_EQ(NameOf(Element::xfrm), "xfrm");

    EXPECT_EQ(FindElement(std::string_view("tblPr", 3)), Element::tbl);
    EXPECT_EQ(FindAttribute("Type"), Attribute::Type);
    EXPECT_EQ(FindAttribute("type"), Attribute::type);
    for (const char* name : {"", "A", "tb", "tXlPr", "default_", "zzz"}) EXPECT_EQ(FindElement(name), Element::unknown);
    EXPECT_EQ(UriOf(Namespace::none), "");
}

TEST(Vocabulary, OnlyStrictNamespacesHaveTwins) {
    using enum Namespace;
    const std::pair<Namespace, Namespace> twins[] = {
        {strictChart, chart},
        {strictWp, wp},
        {strictBibliography, bibliography},
        {strictR, r},
        {strictS, s},
        {strictW, w},
        {strictPresentation, presentation},
        {strictSpreadsheet, spreadsheet},
        {w, w},
        {dc, dc},
        {v, v},
        {none, none},
        {unknown, unknown},
    };
    for (const auto& [space, twin] : twins) EXPECT_EQ(ToTransitional(space), twin) << UriOf(space);
}

TEST(Vocabulary, ValuesMatchExactly) {
    EXPECT_EQ(FindValue<ST_Underline>(u"single"), ST_Underline::single);
    EXPECT_EQ(FindValue<ST_Border>(u"apples"), ST_Border::apples);
    EXPECT_EQ(FindValue<ST_Border>(u"zigZagStitch"), ST_Border::zigZagStitch);
    for (const char16_t* text : {u"Single", u"", u"singl", u"singles", u"\u0173ingle", u"zzz"}) {
        EXPECT_EQ(FindValue<ST_Underline>(text), std::nullopt);
    }
    EXPECT_EQ(FindValue<ContentKind>(u"image/png"), ContentKind::png);
    EXPECT_EQ(FindValue<RelationshipType>(
                  u"http://schemas.openxmlformats.org/officedocument/2006/relationships/metadata/core-properties"),
              RelationshipType::lowerCaseCoreProperties);
}

// An attribute that takes a value of the vocabulary gets its name without escaping.
TEST(Vocabulary, ValueNamesHoldNothingToEscape) {
    std::vector<VocabularyTable> tables;
#define TABLE(Type, ...) tables.push_back(TableOf(Type{}));
#include "base/vocabulary/package_types.def"
#include "base/vocabulary/values.def"
#undef TABLE
    EXPECT_GT(tables.size(), 50U);
    for (const VocabularyTable table : tables) {
        for (const VocabularyEntry& entry : table) {
            const bool plain = std::ranges::all_of(
                entry.name, [](char c) { return c > ' ' && c < 0x7F && c != '<' && c != '>' && c != '&' && c != '"'; });
            EXPECT_TRUE(plain) << entry.name;
        }
    }
}

}  // namespace
}  // namespace qn
