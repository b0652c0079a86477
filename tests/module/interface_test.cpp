/*
 * Checks the filter's outward interface one contract at a time: the records shared with the host,
 * the global memory handles, the call frame that turns exceptions into codes, and the codes an
 * import returns. The tests share no state, but steps within a test depend on those before them,
 * as with lock counts and freed handles. The import test damages copies of one well-formed
 * package, so that each code follows from a single change.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "base/global_mem.h"
#include "base/zip/records.h"
#include "module/call_frame.h"
#include "qn_dox/host_services.h"
#include "support/docx.h"
#include "support/pages.h"

namespace qn {
namespace {

using test::Pages;

// The record's 100 bytes after a call with this size.
Bytes FilterInfoWithSize(std::uint32_t size) {
    // The 0xEE filler shows up any byte that the call writes beyond the stated size.
    Bytes record(100, 0xEE);
    PatchRecord(record, 0, size);
    GetFilterInfo(reinterpret_cast<FilterInfo*>(record.data()));
    return record;
}

TEST(GetFilterInfo, WritesNoMoreThanTheRecordHasRoomFor) {
    Bytes answer;
    for (const std::uint32_t word : {0, 1800, 1800, 1}) AppendRecord(answer, word);
    for (const int half_word : {4, 0, 31, 33, 300}) AppendRecord(answer, static_cast<std::uint16_t>(half_word));

    // The values fill 26 bytes and zeros pad them to 56. A size of 20 cuts them after the second
    // half word; a size of 3 leaves only the four-byte size field, which still says 3.
    for (const auto& [size, written] : {std::pair(100U, 56U), std::pair(20U, 20U), std::pair(3U, 3U)}) {
        Bytes expected = answer;
        expected.resize(std::max(written, 4U));
        expected.resize(100, 0xEE);
        PatchRecord(expected, 0, written);
        EXPECT_EQ(FilterInfoWithSize(size), expected) << size;
    }
}

TEST(GetFilterInfo, LeavesARecordAloneThatIsNotWhollyWritable) {
    const Pages pages{Pages::writable, Pages::readOnly, Pages::none};
    // Only eight bytes are writable before the read-only page, yet the record claims 100, so not
    // even its start may change.
    std::uint8_t* const record = pages.Start(1) - 8;
    record[0] = 100;
    GetFilterInfo(reinterpret_cast<FilterInfo*>(record));
    EXPECT_EQ(ByteView(record, 8).Read<U64>(), 100U);
    GetFilterInfo(reinterpret_cast<FilterInfo*>(pages.Start(2)));
    GetFilterInfo(nullptr);
}

TEST(HostParamRecord, HasTheHostsLayout) {
    EXPECT_EQ(offsetof(HostParamRecord, location), 12U);
    EXPECT_EQ(offsetof(HostParamRecord, title), 36U);
    EXPECT_EQ(offsetof(HostParamRecord, flags), 194U);
    EXPECT_EQ(offsetof(HostParamRecord, fallback_location), 210U);
    EXPECT_EQ(offsetof(HostParamRecord, input_size), 234U);
    EXPECT_EQ(offsetof(HostParamRecord, window), 260U);
    EXPECT_EQ(offsetof(HostParamRecord, field_types), 314U);
    // 342 is no multiple of four, so the record cannot have four-byte alignment; default padding
    // would shift its members.
    EXPECT_EQ(sizeof(HostParamRecord), 342U);
}

TEST(GlobalMemory, CountsLocksAndRefusesDeadHandles) {
    const QN_GlobalHandle block = QN_GlobalAlloc(QN_GMEM_MOVEABLE | QN_GMEM_ZEROINIT, 5);
    EXPECT_EQ(QN_GlobalSize(block), 5U);
    // The literal's terminator is the fifth zero byte. This call also takes the first of the two
    // locks counted below.
    EXPECT_EQ(std::memcmp(QN_GlobalLock(block), "\0\0\0\0", 5), 0);
    QN_GlobalLock(block);
    EXPECT_EQ(QN_GlobalFlags(block), 2U);
    EXPECT_TRUE(QN_GlobalUnlock(block));
    EXPECT_FALSE(QN_GlobalUnlock(block));
    // A further unlock at zero fails again and does not take the count below zero.
    EXPECT_FALSE(QN_GlobalUnlock(block));
    EXPECT_EQ(QN_GlobalFlags(block), 0U);
    EXPECT_EQ(QN_GlobalFree(block), nullptr);

    EXPECT_EQ(QN_GlobalFlags(block), 0x8000U);
    EXPECT_EQ(QN_GlobalLock(block), nullptr);
    EXPECT_EQ(QN_GlobalSize(block), 0U);
    // Freeing returns null on success and the handle itself on failure, as here for a dead one.
    EXPECT_EQ(QN_GlobalFree(block), block);
}

TEST(GlobalMemory, AHolderFreesOnlyWhatItStillOwns) {
    CGlobalMem holder = CGlobalMem::CopyOf(Bytes{1, 2});
    const QN_GlobalHandle replaced = holder.Handle();
    holder = CGlobalMem::CopyOf(Bytes{3});
    EXPECT_EQ(QN_GlobalFlags(replaced), 0x8000U);

    const QN_GlobalHandle given = holder.Detach();
    holder = CGlobalMem::Borrow(given);
    EXPECT_EQ(holder.View().Chars(), "\3");
    holder.Lock();
    EXPECT_EQ(QN_GlobalFlags(given), 1U);
    // Dropping a borrowed block gives back the holder's lock but does not free it: the flags read
    // 0, not 0x8000, and the test must free the block itself.
    holder = {};
    EXPECT_EQ(QN_GlobalFlags(given), 0U);
    QN_GlobalFree(given);
}

// Can fail in its constructor or in Run, so that the call frame is tested at both points.
struct Worker {
    Worker(void (*construct)(), void (*run_body)()) : run(run_body) { construct(); }
    void Run() const { run(); }

    void (*run)() = nullptr;
};

TEST(CallFrame, TurnsEveryFailureIntoItsCode) {
    // The plus turns the lambda into a plain function pointer, the type that the table and Worker
    // take.
    const auto succeed = +[] {};
    const std::pair<void (*)(), int> cases[] = {
        {succeed, 0},
        {[] { ThrowFilterError(ResultCode::unsupportedVersion); }, 10},
        {[] { throw std::bad_alloc(); }, 3},
        {[] { throw 42; }, 9},
    };
    for (const auto& [action, code] : cases) {
        EXPECT_EQ(RunInCallFrame<Worker>(action, succeed), code);
        EXPECT_EQ(RunInCallFrame<Worker>(succeed, action), code);
    }
}

TEST(Import, TellsADamagedArchiveFromADamagedMember) {
    const Bytes package = test::Docx().Build();
    const std::string_view name = "word/document.xml";
    // In both records the name directly follows the fixed part, so stepping back by the record's
    // size finds its start. This needs the name's first occurrence to be in the local header and
    // its last in the central directory.
    const std::size_t local = ByteView(package).Chars().find(name) - sizeof(zip::LocalHeader);
    const std::size_t central = ByteView(package).Chars().rfind(name) - sizeof(zip::CentralRecord);
    const auto import_with = [&](void (*change)(zip::MemberInfo& local, zip::MemberInfo& central)) {
        Bytes changed = package;
        auto header = ByteView(package).Read<zip::LocalHeader>(local);
        auto entry = ByteView(package).Read<zip::CentralRecord>(central);
        change(header.info, entry.info);
        PatchRecord(changed, local, header);
        PatchRecord(changed, central, entry);
        // A zip comment holds at most 65535 bytes, so 70000 put the end record further from the
        // file's end than a comment could.
        changed.resize(changed.size() + 70000, 'J');
        return test::TryImport(changed).code;
    };
    // Flag 8 says that the sizes and checksum come after the data, so zeros here are no damage.
    // The name length stays because it locates the data.
    EXPECT_EQ(import_with([](auto& header, auto&) { header = {.flags = 8, .name_length = header.name_length}; }), 0);
    EXPECT_EQ(import_with([](auto& header, auto&) { header.crc = 1; }), 4);
    EXPECT_EQ(import_with([](auto&, auto& entry) { entry.version_needed = 63; }), 4);
    EXPECT_EQ(import_with([](auto&, auto& entry) { entry.method = zip::Method{12}; }), 4);
    // A million exceeds the 70000 appended bytes, so these cannot make up for the missing data.
    EXPECT_EQ(import_with([](auto&, auto& entry) { entry.compressed_size = 1000000; }), 4);

    Bytes no_entries = package;
    // Counting back from the package's end works because nothing follows the end record before
    // junk is added.
    PatchRecord(no_entries, package.size() - sizeof(zip::EndRecord) + offsetof(zip::EndRecord, entries), U16{0});
    EXPECT_EQ(test::TryImport(no_entries).code, 1);

    Bytes compound_file{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    compound_file.resize(513);
    EXPECT_EQ(test::TryImport(compound_file).code, 1);
}

}  // namespace
}  // namespace qn
