/*
 * Checks the names built from an id and an object's own name, and when that prefix may come off
 * again.
 */
#include "hostdoc/objects/object_names.h"

#include <gtest/gtest.h>

#include "hostdoc/text/string_table.h"

namespace qn {
namespace {

TEST(ObjectNames, AUniqueNameComesBackAsTheObjectsOwn) {
    EXPECT_EQ(MakeIdObjectName(u"Chart", 4294967295), u"_qn_id_4294967295_Chart");

    StringTable names;
    const auto unwrapped = [&](std::u16string_view name) { return UnwrapIdObjectName(names, names.Intern(name)); };
    EXPECT_EQ(unwrapped(u"My_picture"), 1U);
    EXPECT_EQ(unwrapped(u"_qn_id_12_My_picture"), 1U);
    EXPECT_EQ(unwrapped(u"_qn_id_12_"), 0U);
    EXPECT_EQ(names.At(unwrapped(u"_qn_id_0_a")), u"a");
    // The prefix comes off before a decimal id, an underscore and a name. These lack a part, or
    // write the id with letters, a sign or a leading zero, so they come back whole.
    for (const std::u16string_view kept : {u"_qn_id", u"_qn_id_abc", u"_qn_id_12", u"_qn_id_ab_Logo", u"_qn_id__Logo",
                                           u"_qn_id_012_Logo", u"_qn_id_+1_a"}) {
        EXPECT_EQ(names.At(unwrapped(kept)), kept);
    }
}

TEST(ObjectNames, TheIgnorePrefixMatchesAloneAndInItsOwnCase) {
    EXPECT_TRUE(IsIgnoredObjectName(u"_qn_ignore"));
    EXPECT_FALSE(IsIgnoredObjectName(u"_qn_ignor"));
    EXPECT_FALSE(IsIgnoredObjectName(u"_QN_IGNORE"));
}

}  // namespace
}  // namespace qn
