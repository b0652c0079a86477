/*
 * Checks edge cases of the file, memory and language services: a full device, a handle beyond the
 * range of descriptors, the handle of a freed block and language tags without a region.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "base/global_mem.h"
#include "platform/language.h"
#include "support/temporary_file.h"

namespace qn::platform {
namespace {

TEST(File, NoticesAFullDiskAndAHandleThatIsNoDescriptor) {
    // Cut down to 32 bits, this would be the open descriptor again.
    EXPECT_EQ(FileSize(test::TemporaryFile().Handle() + (FileHandle{1} << 32)), std::nullopt);
    // Each write to this device fails for want of space.
    const int full = open("/dev/full", O_WRONLY);
    EXPECT_FALSE(WriteAll(full, Bytes(2)));
    close(full);
}

TEST(GlobalMemory, NeverReusesAHandle) {
    const GlobalHandle dead = CGlobalMem::Alloc(5).Handle();
    EXPECT_NE(CGlobalMem::Alloc(5).Handle(), dead);
}

TEST(Language, ATagWithoutARegionKeepsItsOwnId) {
    for (const auto& [tag, lcid] : {std::pair(u"en", 0x0009U), std::pair(u"zh-Hans", 0x0004U)}) {
        EXPECT_EQ(LanguageTagToLcid(tag), lcid);
        EXPECT_EQ(LcidToLanguageTag(lcid), tag);
    }
}

}  // namespace
}  // namespace qn::platform
