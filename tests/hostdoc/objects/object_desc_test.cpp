/*
 * Checks how object records of two layouts become one kind of description, and which payloads
 * count as OLE items.
 */
#include "hostdoc/objects/object_desc.h"

#include <gmock/gmock.h>

#include "hostdoc/document_reader.h"

namespace qn {
namespace {

TEST(ObjectDesc, InlineSizesAreUnsignedAndAUniformScaleWins) {
    // 40000 would turn negative in a signed 16-bit field; the uniform scale of 50 replaces both 10
    // and 20.
    const HostObjectHeaderEx desc = ObjectDescFromBlockObject(
        {.header = {.scale_x = 10, .scale_y = 20, .width = 40000, .height = 2, .uniform_scale = 50},
         .extension = {.name = 3}});
    EXPECT_EQ(desc.kind, HostObjectKind::picture);
    EXPECT_EQ(desc.width, 40000);
    EXPECT_EQ(desc.scale_x, 50);
    EXPECT_EQ(desc.scale_y, 50);
    EXPECT_EQ(desc.name, 3);
}

TEST(ObjectDesc, AnOlderRecordHasStackingValuesOnlyWithALongHeader) {
    Bytes body(100);
    PatchRecord(body, 56 + 48 - 36, I32(-7));
    PatchRecord(body, 56 + 52 - 36, U16(9));
    OlderObject object{.head = {.header_length = 44, .y = 0x10300, .body_size = 100}, .body = body};
    HostObjectHeaderEx desc = ObjectDescFromHostRecord(object);
    EXPECT_EQ(desc.y, 0x10300 - 567);
    // What the header leaves of the body: 100 - 44 = 56.
    EXPECT_EQ(desc.payload_size, 56u);
    EXPECT_EQ(desc.z_key, -7);
    EXPECT_EQ(desc.transparency, 9);

    object.head.flags = HostObjectFlags::kShortY;
    // 43 is one short of the 44 that sufficed above and 101 is longer than the body, so neither
    // yields a z_key. With kShortY the low 16 bits of 0x10300 count, which are 0x300.
    for (const std::uint32_t length : {43u, 101u}) {
        object.head.header_length = length;
        desc = ObjectDescFromHostRecord(object);
        EXPECT_EQ(desc.y, 0x300);
        EXPECT_EQ(desc.z_key, 0);
    }
}

TEST(ObjectDesc, EachOleItemIsJudgedByItsOwnSizesAndClass) {
    const auto storage_size = [](const HostOlePrefix& prefix) {
        Bytes payload(100);
        PatchRecord(payload, 0, prefix);
        // A payload that is no item gives 0 here, the same as an empty storage would.
        return IsOleItemRecord(payload).value_or(ByteView()).size();
    };
    EXPECT_EQ(storage_size({.size = 96, .storage_size = 58}), 58u);
    EXPECT_EQ(storage_size({.size = 96, .class_name = {'X'}, .storage_size = 58}), 0u);
    EXPECT_EQ(storage_size({.size = 84, .storage_size = 42}), 42u);
    EXPECT_EQ(storage_size({.size = 96, .storage_size = 59}), 0u);
    EXPECT_EQ(storage_size({.size = 90, .storage_size = 10}), 0u);
}

}  // namespace
}  // namespace qn
