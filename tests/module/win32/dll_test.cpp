/*
 * Loads the converter DLL at run time, takes a one-paragraph document through its exported import
 * and export functions and unloads it, three times over. In each round two threads convert at
 * once, then a third converts and drops the library itself, after which the module must be gone
 * from the process.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <thread>

#include "base/global_mem.h"
#include "support/docx.h"
#include "support/written_package.h"

namespace qn::test {
namespace {

template <class Function>
Function* EntryPoint(HMODULE dll, const char* name) {
    // The step through void* keeps compilers from warning about a cast between unrelated function
    // types.
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(dll, name)));
}

void ConvertWith(HMODULE dll) {
    const auto import_package = EntryPoint<decltype(QN_Import)>(dll, "QN_Import");
    const auto export_document = EntryPoint<decltype(QN_Export)>(dll, "QN_Export");

    const CGlobalMem input = CGlobalMem::CopyOf(Docx(Paragraph("text")).Build());
    // The cell carries the host version in and the handle of the document out.
    std::uint64_t cell = QN_HOST_VERSION;
    ASSERT_EQ(import_package(input.Handle(), QN_NO_FILE, nullptr, &cell, nullptr, nullptr), QN_OK);
    const auto document = reinterpret_cast<HGLOBAL>(cell);
    HGLOBAL package = nullptr;
    ASSERT_EQ(export_document(document, QN_NO_FILE, &package, nullptr, nullptr), QN_OK);
    {
        // This scope ends before the package is freed, so that nothing borrowed from the block
        // outlives it.
        CGlobalMem bytes = CGlobalMem::Borrow(package);
        const WrittenPackage written(bytes.View());
        char name[32]{};
        EXPECT_GT(LoadStringA(dll, 101, name, sizeof name), 0);
        EXPECT_EQ(written.Xml("docProps/app.xml").First("Application").Content(), name);
        EXPECT_EQ(written.Body().Text(), "text");
    }
    EXPECT_EQ(GlobalFree(package), nullptr);
    EXPECT_EQ(GlobalFree(document), nullptr);

    // A failure travels as an exception inside the DLL's own runtime.
    EXPECT_EQ(import_package(input.Handle(), QN_NO_FILE, nullptr, &(cell = 1799), nullptr, nullptr), QN_ERROR_VERSION);
}

TEST(Dll, CanBeLoadedUsedFromAnyThreadAndUnloadedAgainAndAgain) {
    for (int round = 0; round < 3; ++round) {
        const HMODULE dll = LoadLibraryA("qn_dox.dll");
        ASSERT_NE(dll, nullptr);
        FilterInfo info{.size = sizeof info};
        EntryPoint<decltype(GetFilterInfo)>(dll, "GetFilterInfo")(&info);
        EXPECT_EQ(info.kind, 1U);
        {
            // A jthread joins at the end of its scope, so this conversion is over before the
            // library can be unloaded.
            const std::jthread other(ConvertWith, dll);
            ConvertWith(dll);
        }
        // This thread outlives the DLL, which must leave nothing behind for its exit to call.
        std::thread([dll] {
            ConvertWith(dll);
            EXPECT_TRUE(FreeLibrary(dll));
        }).join();
        EXPECT_EQ(GetModuleHandleA("qn_dox.dll"), nullptr);
    }
}

}  // namespace
}  // namespace qn::test
