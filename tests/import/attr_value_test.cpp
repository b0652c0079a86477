#include "import/attr_value.h"

#include <gtest/gtest.h>

#include "base/text.h"

namespace qn {
namespace {

constexpr std::nullopt_t kFails = std::nullopt;

template <class T>
void Expect(std::optional<T> (AttrValue::*parse)() const,
            std::initializer_list<std::pair<const char*, std::optional<std::type_identity_t<T>>>> cases) {
    for (const auto& [text, expected] : cases) EXPECT_EQ((AttrValue(ToUtf16(text)).*parse)(), expected) << text;
}

TEST(AttrValue, IntegersFillTheTextAndFitTheirType) {
    Expect(&AttrValue::ParseInt64, {{"+9223372036854775807", INT64_MAX},
                                    {"9223372036854775808", kFails},
                                    {"18446744073709551617", kFails},
                                    {"00000000000000000000007", 7}});
    Expect(&AttrValue::ParseInt32, {{"-2147483648", INT32_MIN},
                                    {"2147483648", kFails},
                                    {"", kFails},
                                    {"-", kFails},
                                    {"+-1", kFails},
                                    {" 1", kFails},
                                    {"1.0", kFails}});
    Expect(&AttrValue::ParseUInt32, {{"4294967295", UINT32_MAX}, {"-0", 0}, {"-1", kFails}});
    Expect(&AttrValue::ParseInt8, {{"-128", -128}, {"128", kFails}});
    Expect(&AttrValue::ParseAngle, {{"21600000", 21600000}, {"21600001", kFails}, {"-1", kFails}});
}

TEST(AttrValue, Switches) {
    Expect(&AttrValue::ParseBoolean, {{"true", true}, {"0", false}, {"on", kFails}});
    Expect(&AttrValue::ParseOnOff, {{"on", true}, {"1", true}, {"off", false}, {"false", false}, {"True", kFails}});
}

TEST(AttrValue, Codes) {
    EXPECT_EQ(AttrValue(u"04aFzz").ParseHex(4), 0x04AFU);
    EXPECT_EQ(AttrValue(u"04a").ParseHex(4), kFails);
    EXPECT_EQ(AttrValue(u"04ag").ParseHex(4), kFails);
    Expect(&AttrValue::ParseLang, {{"0409", 0x0409},
                                   {"1033", 0x1033},
                                   {"123", 123},
                                   {"0000", 0},
                                   {"0", kFails},
                                   {"de-DE", 0x0407},
                                   {"x-none", kFails}});
}

TEST(AttrValue, Measures) {
    Expect(&AttrValue::ParseTwipsMeasure, {{"+720", 720},
                                           {"1in", 1440},
                                           {"12.5pt", 250},
                                           {"1cm", 567},
                                           {"10mm", 567},
                                           {"2.54cm", 1440},
                                           {"3pi", 720},
                                           {"3pc", 720},
                                           {"1.in", 1440},
                                           {".5in", 720},
                                           {"12cmXYZ", 6803},
                                           {"0.99999999999999999999in", 1440},
                                           {"720 ", kFails},
                                           {"1c", kFails},
                                           {"in", kFails},
                                           {"1.", kFails},
                                           {"1503.3334350585938", 1503},
                                           {"+0.5", 0},
                                           {"1503.", kFails},
                                           {".5", kFails},
                                           {"1.5.5", kFails},
                                           {"-1", kFails},
                                           {"-1cm", kFails},
                                           {"1491309in", kFails},
                                           {"1491308.5in", kFails},
                                           {"99999999999999999999pt", kFails}});
    Expect(&AttrValue::ParseSignedTwipsMeasure, {{"-720", -720},
                                                 {"-1cm", -567},
                                                 {"-719.9", -719},
                                                 {"4294966576", -720},
                                                 {"4294967296", kFails},
                                                 {"--1cm", kFails}});
    Expect(&AttrValue::ParseHpsMeasure, {{"24", 24}, {"21.5", 21}, {"12pt", 24}, {"11.7pt", 23}, {"-2", kFails}});
    Expect(&AttrValue::ParseSignedHpsMeasure, {{"-2", -2}, {"-2.5", -2}, {"-11.7pt", -23}});
}

TEST(AttrValue, DrawingLengths) {
    Expect(&AttrValue::ParseEmu, {{"27273042316900", 27273042316900}, {"27273042316901", kFails}, {"-1", kFails}});
    Expect(&AttrValue::ParseCoordinate, {{"-27273042329600", -27273042329600},
                                         {"-27273042329601", kFails},
                                         {"-1.5cm", -540000},
                                         {"2mm", 72000},
                                         {"9223372036854775807pt", kFails}});
    Expect(&AttrValue::ParseCoordinateAsTwips, {{"-635", -1},
                                                {"-952", -1},
                                                {"-953", -2},
                                                {"-317", 0},
                                                {"-318", -1},
                                                {"-1in", -1440},
                                                {"-27273042329600", kFails}});
    Expect(&AttrValue::ParseEmuOrMeasureAsTwips, {{"2147483647", 3381864}, {"2147483648", kFails}, {"-2pt", -40}});
    Expect(&AttrValue::ParseLineWidth, {{"12700", 20}, {"20116800", 31680}, {"20117436", kFails}, {"-1pt", kFails}});
}

TEST(AttrValue, Percentages) {
    Expect(&AttrValue::ParsePercentage, {{"50000", 2500},
                                         {"1", 0},
                                         {"50", 3},
                                         {"12.5%", 625},
                                         {"-33.3%", -1665},
                                         {"5%x", 250},
                                         {"33.333333333333336%", 1667},
                                         {"5.%", kFails},
                                         {".5%", kFails},
                                         {"5.5", kFails},
                                         {"42949673%", kFails}});
    Expect(&AttrValue::ParsePositivePercentage, {{"200%", 10000}, {"-1%", kFails}});
    Expect(&AttrValue::ParseFixedPercentage, {{"-100%", -5000}, {"-101%", kFails}, {"101%", kFails}});
    Expect(&AttrValue::ParsePositiveFixedPercentage, {{"100%", 5000}, {"-1%", kFails}, {"101%", kFails}});

    using enum MeasurementOrPercent::Kind;
    for (const auto& [text, value, kind] : {std::tuple(u"-50", -50, number), std::tuple(u"1503.33", 1503, number),
                                            std::tuple(u"50%", 2500, percent), std::tuple(u"-1in", -1440, twips)}) {
        const auto measurement = AttrValue(text).ParseMeasurementOrPercent().value();
        EXPECT_EQ(measurement.value, value);
        EXPECT_EQ(measurement.kind, kind);
    }
    EXPECT_FALSE(AttrValue(u"auto").ParseMeasurementOrPercent());
}

TEST(AttrValue, Colors) {
    Expect(&AttrValue::ParseHexColor, {{"auto", 0xFF000000},
                                       {"AUTO", kFails},
                                       {"FF8001x", 0x0180FF},
                                       {"#f00", 0x0000FF},
                                       {"12345", 0x332211},
                                       {"#12", kFails},
                                       {"12345g", kFails}});
    Expect(&AttrValue::ParseHighlightColor, {{"darkRed", 0x000080}, {"none", 0xFF000000}});
    Expect(&AttrValue::ParseNamedColor, {{"aliceBlue", 0xFFF8F0}, {"AliceBlue", kFails}});
    Expect(&AttrValue::ParseSystemColor, {{"window", 0xFFFFFF}, {"windowText", 0}, {"red", kFails}});
    Expect(&AttrValue::ParseVmlColor, {{" red [3]", 0x0000FF},
                                       {"#00f [1]", 0xFF0000},
                                       {"window", 0xFFFFFF},
                                       {" red", kFails},
                                       {"Red", kFails},
                                       {"aliceBlue", kFails},
                                       {" [3]", kFails}});
    for (const VocabularyEntry& entry : TableOf(ST_SystemColorVal{})) {
        EXPECT_TRUE(AttrValue(ToUtf16(entry.name)).ParseSystemColor()) << entry.name;
    }
}

TEST(AttrValue, Fractions) {
    Expect(&AttrValue::ParseFraction, {{"0.5", 32768},
                                       {"32768f", 32768},
                                       {".25", 16384},
                                       {"  0.75", 49152},
                                       {"0x", 0},
                                       {"1.", 65536},
                                       {"2.5f", 65536},
                                       {"70000f", 65536},
                                       {"0.500000000000000000001", 32768},
                                       {"0.", kFails},
                                       {"abc", kFails},
                                       {" ", kFails},
                                       {"4294967296f", kFails}});
}

TEST(AttrValue, CssLengths) {
    using enum CssDefaultUnit;
    const struct {
        const char* text;
        std::int32_t twips;
        CssDefaultUnit default_unit = none;
        std::int32_t reference = 0;
    } cases[] = {
        {"96px", 1440},
        {"0.1px", 2},
        {"1cm", 567},
        {"+.5mm", 28},
        {"1.5e2pt", 3000},
        {"25E-1pc", 600},
        {"-2.5pt", -50},
        {"0.099pt", 1},
        {"12", 0},
        {"12pt ", 0},
        {"1em", 0},
        {"50ex", 100, none, 200},
        {"635000", 1000, emu},
        {"12pt", 12, twipsOnly},
        {"12.5", 13, twipsOnly},
        {"1e999999pt", 0},
        {"0e999999pt", 0},
        {"1e-99999999999999999999pt", 0},
        {"107374183pt", 0},
        {"99999999999999999999", 0, emu},
    };
    for (const auto& [text, twips, default_unit, reference] : cases) {
        EXPECT_EQ(ParseCssLengthText(ToUtf16(text), 96, reference, default_unit), twips) << text;
    }
    EXPECT_EQ(ParseCssLengthText(u"96px", 0, 0, none), 0);
}

}  // namespace
}  // namespace qn
