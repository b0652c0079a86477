/*
 * Writes compound files from lists of entries, reads them back and compares, looks at the
 * directory bytes themselves, and damages single fields of a sound file to see it refused. An
 * entry names its parent by index and entry 0 is the root, so ByPath turns a list into a map that
 * no longer depends on the order of entries. The last test uses the same map to show what
 * CachePresentation changes.
 */
#include "platform/compound_file.h"

#include <gmock/gmock.h>

#include <map>

#include "platform/ole_storage.h"
#include "support/ole.h"

namespace qn::platform {
namespace {

using namespace test;

Bytes Pattern(std::size_t size) {
    Bytes bytes(size);
    // The size shifts the pattern, so that streams of different sizes differ from the first byte:
    // size 64 starts with 64, size 4096 with 80. As 251 is prime, the pattern does not line up
    // with sectors.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((i + size) % 251);
    return bytes;
}

std::map<std::u16string, Bytes> ByPath(const CompoundFile& file) {
    std::map<std::u16string, Bytes> entries;
    for (const CompoundEntry& entry : file) {
        std::u16string path = entry.name;
        // Climbs until index 0, the root, whose name is no part of the paths below it: an entry
        // sss with parent 1 becomes Pool/sss.
        for (std::size_t up = entry.parent; up != 0; up = file[up].parent) path = file[up].name + u'/' + path;
        entries[path] = Join(Join(entry.data, {entry.class_id}), {entry.state_and_times});
    }
    return entries;
}

const CompoundEntry kRoot{.name = u"Root Entry", .is_stream = false, .class_id = {1, 2, 3}};

TEST(CompoundFile, StreamsOfEverySizeAndStoragesComeBack) {
    CompoundFile file{kRoot, {.name = u"Pool", .is_stream = false, .class_id = {9}, .state_and_times = {8}}};
    // The last needs more FAT sectors than the header and one DIFAT sector can list.
    for (const std::size_t size : {0, 1, 64, 65, 4095, 4096, 4097, 16'000'000})
        file.push_back({.name = std::u16string(file.size(), u's'), .parent = file.size() % 2, .data = Pattern(size)});
    // The longest name that a directory entry has room for, as its 64 bytes include the
    // terminator.
    file.push_back({.name = std::u16string(31, u'n'), .parent = 1, .is_stream = false});

    const Bytes bytes = WriteCompoundFile(file).value();
    // The header's count of DIFAT sectors. 16,000,000 bytes fill 31,250 sectors, which takes at
    // least 245 FAT sectors of 128 entries; the header lists 109 and one DIFAT sector 127,
    // together only 236.
    EXPECT_EQ(ByteView(bytes).Read<std::uint32_t>(72), 2u);
    const CompoundFile read = ReadCompoundFile(bytes).value();
    EXPECT_TRUE(ByPath(read) == ByPath(file));
    EXPECT_TRUE(WriteCompoundFile(read) == bytes);
}

TEST(CompoundFile, MembersAreASearchTreeByLengthThenUpperCase) {
    const Bytes bytes = WriteCompoundFile({kRoot, {.name = u"AA"}, {.name = u"B"}, {.name = u"a"}}).value();
    // Sector n starts at 512 * (n + 1), behind the header, whose offset 48 names the first
    // directory sector.
    const ByteView directory = ByteView(bytes).From(512 * (ByteView(bytes).Read<std::uint32_t>(48) + 1));
    // Links are indexes of 128-byte entries: offset 68 holds the left sibling, 72 the right one
    // and 76 the child.
    const auto follow = [&](ByteView entry, int link) { return directory.From(128 * entry.Read<std::uint32_t>(link)); };
    const ByteView top = follow(directory, 76);
    // The order is a, B, AA, so the middle one is on top.
    EXPECT_EQ(top.ReadText(0, 1), u"B");
    EXPECT_EQ(follow(top, 68).ReadText(0, 1), u"a");
    EXPECT_EQ(follow(top, 72).ReadText(0, 2), u"AA");
}

// Each storage lies in the one before it, so code that recursed once for each level would go
// 100,000 calls deep.
TEST(CompoundFile, DeepNestingNeedsNoStack) {
    CompoundFile file{kRoot};
    while (file.size() < 100'000) file.push_back({.name = u"d", .parent = file.size() - 1, .is_stream = false});
    EXPECT_EQ(ReadCompoundFile(WriteCompoundFile(file).value()).value().back().parent, file.size() - 2);
}

TEST(CompoundFile, DamageAndLoopsAreRefused) {
    const Bytes sound = CompoundFileWith({{u"A", {1}}, {u"B", {2}}});
    ASSERT_EQ(ReadCompoundFile(sound).value().size(), 3u);
    // Sector 0 holds the FAT and sector 1 the directory, in which A and B follow the root. Writing
    // 1 to FAT entry 1, for example, makes the directory chain lead back to itself.
    constexpr std::size_t kFat = 512, kFirst = 1024 + 128, kSecond = 1024 + 256;
    const struct {
        const char* what;
        std::size_t offset;
        std::uint32_t value;
    } cases[] = {{"signature", 0, 0},
                 {"sector size", 30, 0x0006001F},
                 {"endless FAT", 44, 0xFFFFFFFF},
                 {"no directory", 48, 0xFFFFFFFE},
                 {"FAT outside", 76, 1000},
                 {"directory loop", kFat + 4, 1},
                 {"stream loop", kFat + 4 * 3, 2},
                 {"short chain", kFat + 4 * 3, 0xFFFFFFFE},
                 {"sibling loop", kSecond + 72, 1},
                 {"sibling outside", kSecond + 68, 4},
                 {"shared sectors", kSecond + 116, 2},
                 {"huge stream", kFirst + 120, 0xFFFFFFFF},
                 {"no mini stream", kFirst + 120, 10}};
    for (const auto& [what, offset, value] : cases) {
        Bytes damaged = sound;
        PatchRecord(damaged, offset, value);
        EXPECT_FALSE(ReadCompoundFile(damaged)) << what;
    }
    // Cut off after 0, 97, 194 and so on bytes, the file must be refused as well.
    for (std::size_t size = 0; size < sound.size(); size += 97) EXPECT_FALSE(ReadCompoundFile({sound.data(), size}));
}

TEST(CompoundFile, APresentationReplacesTheFirstAndLeavesTheRest) {
    const Bytes original = CompoundFileWith(
        {{u"Native", Pattern(4096)}, PresentationStream(u'0', 8, {}), PresentationStream(u'1', 8, {})});
    // Starting from the original's own entries means that the native stream and the second
    // presentation are checked to be unchanged.
    auto expected = ByPath(ReadCompoundFile(original).value());
    expected.at(u"\002OlePres000") =
        Join(Join(Longs({-1, 3, 4, 1, -1, 16, 0, 2540, 1270, 4, 0x04030201}), Bytes(18)), Longs({0x494E414E, 0}));
    AppendBytes(expected.at(u"\002OlePres000"), Bytes(36));  // its class and times
    EXPECT_EQ(ByPath(ReadCompoundFile(CachePresentation(original, {1, 2, 3, 4}, 2540, 1270).value()).value()),
              expected);
}

}  // namespace
}  // namespace qn::platform
