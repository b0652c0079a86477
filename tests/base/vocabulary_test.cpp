#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/numeric.h"
#include "base/vocabulary/names.h"
#include "base/vocabulary/package_types.h"
#include "base/vocabulary/values.h"

namespace qn {
namespace {

template <class Token>
void ExpectEveryRowIsFound(int count, Token (*find)(std::string_view), std::string_view (*text_of)(Token)) {
    for (int row = 0; row < count; ++row) EXPECT_EQ(ToUnderlying(find(text_of(static_cast<Token>(row)))), row);
}

TEST(Vocabulary, NamesKeepTheirPositions) {
    EXPECT_EQ(ToUnderlying(FindElement("AlternateContent")), 0);
    EXPECT_EQ(ToUnderlying(FindElement("settings")), 342);
    EXPECT_EQ(ToUnderlying(FindElement(std::string_view("tblPr", 3))), 389);
    EXPECT_EQ(ToUnderlying(FindElement("xfrm")), 455);
    EXPECT_EQ(ToUnderlying(FindAttribute("Type")), 16);
    EXPECT_EQ(ToUnderlying(FindAttribute("type")), 276);
    EXPECT_EQ(ToUnderlying(Namespace::strictW), 21);
    EXPECT_EQ(ToUnderlying(Namespace::w), 58);

    ExpectEveryRowIsFound(456, FindElement, NameOf);
    ExpectEveryRowIsFound(304, FindAttribute, NameOf);
    ExpectEveryRowIsFound(68, FindNamespace, UriOf);
    for (const char* name : {"", "A", "tb", "tXlPr", "default_", "zzz"}) EXPECT_EQ(FindElement(name), Element::unknown);
    EXPECT_EQ(UriOf(Namespace::none), "");
}

TEST(Vocabulary, OnlyStrictNamespacesHaveTwins) {
    for (int row = -2; row < 68; ++row) {
        const int twin = row < 0 || row > 21 ? row : row <= 7 ? row + 32 : row <= 17 ? row + 33 : row + 37;
        EXPECT_EQ(ToUnderlying(ToTransitional(static_cast<Namespace>(row))), twin);
    }
}

TEST(Vocabulary, ValuesMatchExactly) {
    EXPECT_EQ(FindValue<ST_Underline>(u"single"), static_cast<ST_Underline>(12));
    EXPECT_EQ(FindValue<ST_Border>(u"apples"), static_cast<ST_Border>(0));
    EXPECT_EQ(FindValue<ST_Border>(u"zigZagStitch"), static_cast<ST_Border>(198));
    for (const char16_t* text : {u"Single", u"", u"singl", u"singles", u"\u0173ingle", u"zzz"}) {
        EXPECT_EQ(FindValue<ST_Underline>(text), std::nullopt);
    }
    EXPECT_EQ(FindValue<ContentKind>(u"image/png"), static_cast<ContentKind>(43));
    EXPECT_EQ(FindValue<RelationshipType>(
                  u"http://schemas.openxmlformats.org/officedocument/2006/relationships/metadata/core-properties"),
              static_cast<RelationshipType>(145));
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
