/*
 * Pins the text of generated object names, what is left once their prefix is removed, and where
 * rows of default tabs stop.
 */
#include <gtest/gtest.h>

#include "hostdoc/default_tabs.h"
#include "hostdoc/object_names.h"
#include "hostdoc/string_table.h"

namespace qn {
namespace {

TEST(ObjectNames, AUniqueNameComesBackAsTheObjectsOwn) {
    EXPECT_EQ(MakeIdObjectName(u"Chart", 4294967295), u"_qn_id_4294967295_Chart");

    StringTable names;
    const auto unwrapped = [&](std::u16string_view name) { return UnwrapIdObjectName(names, names.Intern(name)); };
    // The table numbers strings from 1 and shares equal ones, so both spellings give 1; an empty
    // remainder gives 0.
    EXPECT_EQ(unwrapped(u"My_picture"), 1U);
    EXPECT_EQ(unwrapped(u"_qn_id_12_My_picture"), 1U);
    EXPECT_EQ(unwrapped(u"_qn_id_12_"), 0U);
    EXPECT_EQ(names.At(unwrapped(u"_qn_id_abc")), u"abc");
    EXPECT_EQ(names.At(unwrapped(u"_qn_id")), u"_qn_id");
}

TEST(ObjectNames, TheIgnorePrefixMatchesAloneAndInItsOwnCase) {
    EXPECT_TRUE(IsIgnoredObjectName(u"_qn_ignore"));
    EXPECT_FALSE(IsIgnoredObjectName(u"_qn_ignor"));
    EXPECT_FALSE(IsIgnoredObjectName(u"_QN_IGNORE"));
}

TEST(DefaultTabs, StopAtTheEndOfTheRowOrOfThePositions) {
    EXPECT_EQ(BuildDefaultTabs(720).left_row[13], (HostTab{HostTabKind::left, 10080}));
    EXPECT_EQ(BuildDefaultTabs(5000).right_row[5], (HostTab{HostTabKind::right, 30000}));
    // The seventh stop would be 7 * 5000 = 35000, past the largest signed 16-bit value, so the
    // entry is a left tab at 32767.
    EXPECT_EQ(BuildDefaultTabs(5000).right_row[6], (HostTab{HostTabKind::left, 32767}));
    for (const int interval : {0, -720, 32767, INT32_MAX})
        EXPECT_TRUE(BuildDefaultTabs(interval).left_row[0].EndsRow());
}

}  // namespace
}  // namespace qn
