/*
 * Checks the platform services that the rest of the program builds on: global memory, address
 * checks, files, code pages and languages. The address tests lay out neighbouring pages with
 * different access and probe ranges that end at a boundary or one byte beyond it. The others go
 * from a working case to the inputs that have to be refused, often on the same block or file, so
 * the order of their steps matters.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "base/bytes.h"
#include "platform/address_space.h"
#include "platform/code_page.h"
#include "platform/file.h"
#include "platform/global_memory.h"
#include "platform/language.h"
#include "support/pages.h"
#include "support/temporary_file.h"

namespace qn::platform {
namespace {

using test::HasMemoryMap;
using test::Pages;

TEST(GlobalMemory, ShrinksAnUnlockedBlockAndKeepsItsStart) {
    const std::size_t large = std::size_t{3} << 20;  // large enough for a block of pages of its own
    for (const std::size_t size : {std::size_t{10}, large}) {
        const GlobalHandle block = AllocateGlobal(size);
        std::memcpy(LockGlobal(block), "kept", 4);
        // Refused while the block is locked, as a pointer to it is still in use.
        EXPECT_FALSE(ShrinkGlobal(block, 4));
        UnlockGlobal(block);
        EXPECT_FALSE(ShrinkGlobal(block, 0));
        EXPECT_FALSE(ShrinkGlobal(block, size + 1));
        // None of the three refusals may have changed the block.
        EXPECT_EQ(GlobalBlockSize(block), size);
        ASSERT_TRUE(ShrinkGlobal(block, 4));
        EXPECT_EQ(GlobalBlockSize(block), 4U);
        EXPECT_EQ(std::memcmp(LockGlobal(block), "kept", 4), 0);
        UnlockGlobal(block);
        FreeGlobal(block);
        // The handle is dead by now and must be refused.
        EXPECT_FALSE(ShrinkGlobal(block, 2));
    }
}

TEST(AddressSpace, ChecksEveryRegionOfARange) {
    const Pages pages{Pages::writable, Pages::readOnly, Pages::none};
    const std::size_t page = Pages::PageSize();

    EXPECT_FALSE(IsBadWriteRange(pages.Start(0), page));
    // The one byte too many lies in the read-only page.
    EXPECT_TRUE(IsBadWriteRange(pages.Start(0), page + 1));
    EXPECT_FALSE(IsBadReadRange(pages.Start(0), 2 * page));
    EXPECT_TRUE(IsBadReadRange(pages.Start(0), 2 * page + 1));
    // Adding this size to the start wraps around, so a check that compared only the sum would see
    // a low end address.
    EXPECT_TRUE(IsBadReadRange(pages.Start(0), SIZE_MAX));
    EXPECT_TRUE(IsBadReadRange(nullptr, 1));
    EXPECT_TRUE(IsBadReadRange(reinterpret_cast<void*>(16), 1));
    // An empty range touches no memory, so even null is fine.
    EXPECT_FALSE(IsBadReadRange(nullptr, 0));

    EXPECT_EQ(ReadableBytesAt(pages.Start(2)), 0U);
    // Page 0 was readable a moment ago; an answer remembered from then would now be wrong.
    pages.Protect(0, Pages::none);
    EXPECT_EQ(ReadableBytesAt(pages.Start(0)), 0U);
}

TEST(AddressSpace, ARegionEndsWhereItsAccessChanges) {
    if (!HasMemoryMap()) GTEST_SKIP() << "without a memory map, a region has no other end than unreadable memory";
    const Pages pages{Pages::writable, Pages::readOnly, Pages::none};
    // Page 1 can be read too, but its access differs, so the region ends after the last 10 bytes
    // of page 0.
    EXPECT_EQ(ReadableBytesAt(pages.Start(1) - 10), 10U);
}

TEST(AddressSpace, AHostStringMayCrossRegionsButMustEnd) {
    const Pages pages{Pages::writable, Pages::writable};
    // The text takes 10 bytes with its terminator: three lie in page 0 and seven in page 1, so the
    // boundary cuts through the second character.
    std::uint8_t* const start = pages.Start(1) - 3;
    std::memcpy(start, u"link", 10);
    const auto* text = reinterpret_cast<const char16_t*>(start);

    pages.Protect(1, Pages::readOnly);
    EXPECT_EQ(ReadHostString(text), u"link");
    pages.Protect(1, Pages::none);
    // The terminator is out of reach, and the part that can be read must not pass for the whole
    // string.
    EXPECT_EQ(ReadHostString(text), std::nullopt);
    EXPECT_EQ(ReadHostString(nullptr), std::nullopt);
}

TEST(File, WorksAtTheCurrentPositionAndReportsShortfalls) {
    const test::TemporaryFile temporary;
    const FileHandle file = temporary.Handle();
    EXPECT_TRUE(WriteAll(file, Bytes{1, 2, 3, 4, 5}));
    // Cutting at position 3 leaves the bytes 1, 2, 3; the read from position 1 then yields 2, 3
    // and ends at 3.
    temporary.Seek(3);
    EXPECT_TRUE(TruncateAtPosition(file));
    EXPECT_EQ(FileSize(file), 3U);

    temporary.Seek(1);
    Bytes bytes(2);
    EXPECT_TRUE(ReadAll(file, bytes));
    EXPECT_EQ(bytes, (Bytes{2, 3}));
    EXPECT_EQ(FilePosition(file), 3U);
    temporary.Seek(2);
    // From position 2 only one byte is left of the two asked for.
    EXPECT_FALSE(ReadAll(file, bytes));

    EXPECT_FALSE(WriteAll(kNoFile, bytes));
    EXPECT_EQ(FilePosition(kNoFile), std::nullopt);
}

TEST(CodePage, ConvertsSingleAndMultiBytePages) {
    for (const CodePage page :
         {874, 932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258, 1361, 10000}) {
        EXPECT_TRUE(IsValidCodePage(page)) << page;
    }
    EXPECT_FALSE(IsValidCodePage(0));
    EXPECT_FALSE(IsValidCodePage(4711));

    // The length is given because the zero inside the text must be converted, not taken for its
    // end.
    EXPECT_EQ(CodePageToWide(std::string_view("\x80\0\xE4", 3), 1252), std::u16string(u"€\0ä", 3));
    EXPECT_EQ(CodePageToWide("a\x82\xA0", 932), u"aあ");
    // The second byte of the pair is the letter a when it stands alone, so bytes cannot be
    // converted one by one.
    EXPECT_EQ(CodePageToWide("a\x88\x61", 1361), u"a가");
    EXPECT_EQ(CodePageToWide("", 1252), u"");
    // The Cyrillic letter is not in the code page and becomes a question mark.
    EXPECT_EQ(WideToCodePage(u"€ä Ж", AnsiCodePage()), "\x80\xE4 ?");
}

TEST(Language, TagsAndIdsMapBothWays) {
    // 0x0C0A and 0x040A both mean Spanish in Spain and differ in the sort order, which only the
    // tag's suffix tells.
    const std::pair<std::u16string, std::uint32_t> cases[] = {
        {u"en-US", 0x0409}, {u"de-DE", 0x0407},        {u"zh-CN", 0x0804},      {u"zh-TW", 0x0404},
        {u"es-ES", 0x0C0A}, {u"es-ES_tradnl", 0x040A}, {u"sr-Latn-RS", 0x241A}, {u"es-419", 0x580A},
    };
    for (const auto& [tag, lcid] : cases) {
        EXPECT_EQ(LanguageTagToLcid(tag), lcid);
        EXPECT_EQ(LcidToLanguageTag(lcid), tag) << lcid;
    }
    EXPECT_EQ(LanguageTagToLcid(u"SR-latn-rs"), 0x241AU);
    // The upper half of an id selects a sort order, which the tag drops: 0x00020407 is treated as
    // 0x0407.
    EXPECT_EQ(LcidToLanguageTag(0x00020407), u"de-DE");

    // U+0165 cut down to its low byte 0x65 would be the letter e and make a valid en-US.
    for (const std::u16string& tag : std::initializer_list<std::u16string>{u"", u"x-none", u"xx-YY", u"en-XX",
                                                                           u"\u0165n-US", std::u16string(500, u'a')}) {
        EXPECT_EQ(LanguageTagToLcid(tag), 0U);
    }
    // 0x007F is the invariant locale and 0x0400 the user's default; neither names a language.
    for (const std::uint32_t lcid : {0x0000, 0x007F, 0x0400, 0xFFFF}) EXPECT_EQ(LcidToLanguageTag(lcid), u"") << lcid;
}

TEST(Language, KnowsRightToLeftScripts) {
    EXPECT_EQ(AnsiCodePageOfLanguage(0x040D), 1255U);
    EXPECT_EQ(AnsiCodePageOfLanguage(0x0420), 1256U);  // Urdu
    EXPECT_EQ(AnsiCodePageOfLanguage(0x0409), 1252U);
}

}  // namespace
}  // namespace qn::platform
