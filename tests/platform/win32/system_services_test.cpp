/*
 * Checks the services that rest directly on Windows: page protection, COM, locales, fonts, system
 * colours and the registry of classes. What the machine holds can differ, so several tests first
 * ask the system for a value and then expect the service to agree with it.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <ole2.h>

#include "base/bytes.h"
#include "platform/address_space.h"
#include "platform/fonts.h"
#include "platform/module.h"
#include "platform/ole_storage.h"
#include "platform/system_colors.h"
#include "platform/win32/legacy_language.h"
#include "support/ole.h"
#include "support/pages.h"

namespace qn::platform {
namespace {

TEST(AddressSpace, RefusesAGuardPageWithoutTouchingIt) {
    const test::Pages pages{test::Pages::writable};
    DWORD protection = 0;
    VirtualProtect(pages.Start(0), 1, PAGE_READWRITE | PAGE_GUARD, &protection);
    // Touching a guard page raises an exception and clears the guard. Had this check touched it,
    // the next one would find an ordinary writable page.
    EXPECT_TRUE(IsBadReadRange(pages.Start(0), 1));
    EXPECT_TRUE(IsBadWriteRange(pages.Start(0), 1));
}

TEST(ComScope, LeavesTheThreadAsItFoundIt) {
    for (const DWORD model : {COINIT_APARTMENTTHREADED, COINIT_MULTITHREADED}) {
        ASSERT_EQ(CoInitializeEx(nullptr, model), S_OK);
        {
            const ComScope scope;
        }
        // S_FALSE means that COM is still initialized in the same model; one release too many by
        // the scope would give S_OK here.
        EXPECT_EQ(CoInitializeEx(nullptr, model), S_FALSE);
        // Each successful call needs its own release, the one that returned S_FALSE too.
        CoUninitialize();
        CoUninitialize();
    }
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    CoUninitialize();
}

TEST(Language, HasAWayWithoutLocaleNames) {
    const ComScope com;
    EXPECT_EQ(LegacyTagToLcid(L"de-CH"), 0x0807U);
    EXPECT_EQ(LegacyTagToLcid(L"xx-YY"), 0U);
    EXPECT_EQ(LegacyLcidToTag(0x0407), L"de-DE");
    EXPECT_EQ(LegacyLcidToTag(0xFFFF), L"");
}

TEST(Fonts, OnlyAnInstalledFaceComesBackUnderItsName) {
    // The face that the system picks for an unknown name is surely installed, so no particular
    // font has to be present.
    const std::u16string stand_in = RealizeFont({.face = u"No Such Face"}).value().face;
    EXPECT_NE(stand_in, u"No Such Face");
    const RealizedFont installed = RealizeFont({.face = stand_in}).value();
    EXPECT_EQ(installed.face, stand_in);
    EXPECT_TRUE(installed.signature.code_pages[0] & FS_LATIN1);
}

TEST(SystemColors, AreTheDesktopsOwn) {
    EXPECT_EQ(SystemColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(SystemColor(99), std::nullopt);
}

TEST(OleStorage, TheProgIdComesFromTheRegistry) {
    // The directory starts behind the header and one sector, and offset 80 of its first entry
    // holds the root's class id.
    constexpr std::size_t kRootClass = 2 * 512 + 80;
    const ComScope com;
    CLSID registered{};
    ASSERT_EQ(CLSIDFromProgID(L"StdFont", &registered), S_OK);
    Bytes file = test::CompoundFileWith();
    PatchRecord(file, kRootClass, registered);
    EXPECT_EQ(InspectOleObject(file).value().prog_id, u"StdFont");
    // One changed byte gives a class that the registry does not know.
    ++file[kRootClass + 4];
    EXPECT_EQ(InspectOleObject(file).value().prog_id, u"");
}

}  // namespace
}  // namespace qn::platform
