/*
 * Builds zip images in memory with ZipPackage and reads them back, either whole, damaged or
 * written by hand. Save turns names and texts into an archive's bytes, Tampered rewrites the fixed
 * records of its first member, and Read reduces what ZipPackage makes of the result to one string.
 * That string names the step that failed, "no archive" for Open, "no member" for GetPart and
 * "damaged" for GetDataArray, or else is the member's text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>

#include <zlib.h>

#include "base/zip/zip_package.h"

namespace qn {
namespace {

// The tampered sizes are set against its 42 characters: 4 and 5 are too short, 100, 999 and 1000
// too long.
constexpr std::string_view kText = "some text, some text, some text, some text";

// kText as a member of 100 bytes would read, and its checksum.
const std::string kPaddedText = std::string(kText) + std::string(100 - kText.size(), '\0');
// Reads kPaddedText during static initialisation, which works because that constant is defined
// earlier in the same file and so is initialised first.
const std::uint32_t kPaddedTextCrc = [] {
    PartCompressor compressor("a");
    compressor.Write(kPaddedText);
    return compressor.Finish().Info().crc.Get();
}();

Bytes Save(const std::vector<std::pair<std::string, std::string_view>>& members) {
    ZipPackage package;
    for (const auto& [name, text] : members) EXPECT_TRUE(package.AddPart(name, BytesOfElements(text)));
    CGlobalMem image = package.SaveToGlobal();
    return {image.View().begin(), image.View().end()};
}

// Messages and member text share one string type, so a test's text must not equal one of the three
// messages.
std::string Read(const Bytes& image, std::string_view name = "a") {
    ZipPackage package;
    if (!package.Open(image)) return "no archive";
    const Part* part = package.GetPart(name);
    if (part == nullptr) return "no member";
    const auto bytes = part->GetDataArray();
    return bytes ? std::string(ByteView(*bytes).Chars()) : "damaged";
}

// Takes the last bytes without a search, so it holds only for an image with nothing behind its end
// record.
zip::EndRecord EndOf(ByteView image) {
    return image.Read<zip::EndRecord>(image.size() - sizeof(zip::EndRecord));
}

// The records of an archive's first member, open to tampering.
struct Records {
    zip::LocalHeader local;
    zip::CentralRecord central;
    zip::EndRecord end;
};

// The directory offset is read before the change and used again after it, so a changed end record
// does not move the place where the central record is written. Names and data keep their bytes.
Bytes Tampered(Bytes image, const std::function<void(Records&)>& change) {
    const ByteView view(image);
    const std::size_t directory = EndOf(view).directory_offset;
    Records records{view.Read<zip::LocalHeader>(), view.Read<zip::CentralRecord>(directory), EndOf(view)};
    change(records);
    PatchRecord(image, 0, records.local);
    PatchRecord(image, directory, records.central);
    PatchRecord(image, image.size() - sizeof records.end, records.end);
    return image;
}

TEST(Zip, WritesMembersInNameOrderAndReadsThemBack) {
    // Added out of order: the expected order goes by byte values, '[' 0x5B, '_' 0x5F, 'd' 0x64,
    // 'w' 0x77, and the leading slash is not stored.
    const Bytes image = Save(
        {{"/word/styles.xml", kText}, {"[Content_Types].xml", "1"}, {"_rels/.rels", "2"}, {"docProps/app.xml", "3"}});

    ByteReader directory(ByteView(image).From(EndOf(image).directory_offset));
    std::size_t size = 22;
    for (const std::string_view name : {"[Content_Types].xml", "_rels/.rels", "docProps/app.xml", "word/styles.xml"}) {
        const auto entry = directory.Read<zip::CentralRecord>();
        EXPECT_EQ(directory.Take(entry.info.name_length).Chars(), name);
        EXPECT_EQ(entry.info.method, zip::Method::deflated);
        EXPECT_EQ(entry.external_attributes, 0x20U);
        // A member takes 30 bytes of local header, 46 of central record, its name twice and its
        // data: for "_rels/.rels" 76 + 22 = 98 bytes plus data. An extra field, comment or data
        // descriptor would break the sum.
        size += 76 + 2 * name.size() + entry.info.compressed_size;
    }
    EXPECT_EQ(image.size(), size);
    EXPECT_EQ(Read(image, "/word/styles.xml"), kText);
    EXPECT_EQ(Read(image, "Word/styles.xml"), "no member");
}

TEST(Zip, StoresAnEmptyMember) {
    const Bytes image = Save({{"a", ""}});
    // 22 for the end record, 76 for the two headers and 2 for the name twice. Even an empty
    // deflate stream would add two bytes.
    EXPECT_EQ(image.size(), 100U);
    EXPECT_EQ(ByteView(image).Read<zip::LocalHeader>().info.method, zip::Method::stored);
    EXPECT_EQ(Read(image), "");
}

TEST(Zip, DeflatesInPiecesOfAnySize) {
    std::minstd_rand random;
    Bytes bytes(300000);
    for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random() >> 8);

    PartCompressor compressor("ä");
    ByteReader pieces(bytes);
    // The pieces add up to 300000, and the empty one must neither end the stream nor alter it.
    for (const std::size_t size : {1, 0, 200000, 99999}) compressor.Write(pieces.Take(size));
    ZipPackage package;
    ASSERT_TRUE(package.AddPart(compressor.Finish()));
    EXPECT_EQ(package.GetPart(u"/ä")->GetDataArray(), bytes);
}

TEST(Zip, WritesALastingMemberAsTheSameBytesAsAnyOther) {
    std::minstd_rand random;
    Bytes noise(300000);
    for (std::uint8_t& byte : noise) byte = static_cast<std::uint8_t>(random() >> 8);
    const Bytes zeros(3 << 20);
    std::string text;
    for (int i = 0; i < 5000; ++i) text += std::to_string(i * i) + " some text ";
    // Data that hardly shrinks, data that shrinks greatly, text and nothing, out of name order.
    // These are views, so the buffers must outlive every save.
    const std::vector<std::pair<std::string, ByteView>> members{
        {"b/noise", noise}, {"a/zeros", zeros}, {"c/text", BytesOfElements(text)}, {"d/empty", {}}, {"e", noise}};

    // The first `lasting` members are added as lasting ones.
    const auto save = [&](std::size_t lasting) {
        ZipPackage package;
        for (std::size_t i = 0; i < members.size(); ++i) {
            const auto& [name, bytes] = members[i];
            EXPECT_TRUE(i < lasting ? package.AddLastingPart(name, bytes) : package.AddPart(name, bytes));
        }
        // The name is taken by an ordinary or a lasting member, depending on the count, and is
        // refused either way.
        EXPECT_FALSE(package.AddLastingPart("e", {}));
        CGlobalMem image = package.SaveToGlobal();
        return Bytes(image.View().begin(), image.View().end());
    };
    const Bytes expected = save(0);
    for (std::size_t lasting = 1; lasting <= members.size(); ++lasting) EXPECT_EQ(save(lasting), expected) << lasting;

    ZipPackage package;
    ASSERT_TRUE(package.AddLastingPart("/a", noise));
    // Saving must not use up a lasting member, so the second image has to hold the noise too.
    for (int saved = 0; saved < 2; ++saved) {
        CGlobalMem image = package.SaveToGlobal();
        ZipPackage read;
        ASSERT_TRUE(read.Open(image.View()));
        EXPECT_EQ(read.GetPart("a")->GetDataArray(), noise);
    }
}

TEST(Zip, RefusesWhatTheFormatCannotHold) {
    // The format keeps a name's length in 16 bits, so 65535 is the greatest length it can express.
    EXPECT_THROW(PartCompressor(std::string(65536, 'a')), CFError);
    EXPECT_THROW(PartCompressor(""), CFError);

    ZipPackage package;
    EXPECT_EQ(package.SaveToGlobal().Size(), 0U);
    // The entry count has 16 bits as well. 65535 members fit, and the duplicate "7" takes no
    // place. One more new name is accepted by AddPart but makes the save yield nothing: the limit
    // applies on saving, not on adding.
    for (int i = 0; i < 65535; ++i) ASSERT_TRUE(package.AddPart(std::to_string(i), {}));
    EXPECT_FALSE(package.AddPart("7", {}));
    EXPECT_NE(package.SaveToGlobal().Size(), 0U);
    EXPECT_TRUE(package.AddPart("one too many", {}));
    EXPECT_EQ(package.SaveToGlobal().Size(), 0U);
}

TEST(Zip, JudgesTamperedRecords) {
    // Assigning a whole info resets the fields it does not name, so name_length = 1 is repeated to
    // keep the name in the local header readable. A broken directory ends in "no archive", an
    // entry without a usable name or signature in "no member", bad data in "damaged".
    const struct {
        const char* what;
        void (*change)(Records&);
        // While the local size is 42, the local checksum decides: a 1 there is damage, a 1 in the
        // central record goes unnoticed. A local size of 4 hands the decision to the central
        // checksum. Of the version only the low byte counts, up to 45, so 0x0314 passes as 20.
        std::string_view outcome;
    } cases[] = {
        {"data descriptor", [](Records& r) { r.local.info = {.flags = 8, .size = 999, .name_length = 1}; }, kText},
        {"blank local header", [](Records& r) { r.local.info = {.name_length = 1}; }, kText},
        // The checksum covers every byte read; where the local size disagrees, the central checksum is the one.
        {"blank local header, wrong central checksum",
         [](Records& r) { r.local.info = {.name_length = 1}, r.central.info.crc = 1; }, "damaged"},
        {"wrong checksum", [](Records& r) { r.local.info.crc = 1; }, "damaged"},
        {"wrong central checksum", [](Records& r) { r.central.info.crc = 1; }, kText},
        {"local size short", [](Records& r) { r.local.info.size = 4; }, kText},
        {"local size short, wrong central checksum", [](Records& r) { r.local.info.size = 4, r.central.info.crc = 1; },
         "damaged"},
        {"local size past the member", [](Records& r) { r.local.info.size = 1000; }, kText},
        {"version 10", [](Records& r) { r.central.info.version_needed = 10; }, kText},
        {"version 45", [](Records& r) { r.central.info.version_needed = 45; }, kText},
        {"version 46", [](Records& r) { r.central.info.version_needed = 46; }, "damaged"},
        {"version 63", [](Records& r) { r.central.info.version_needed = 63; }, "damaged"},
        {"version 20 of Unix", [](Records& r) { r.central.info.version_needed = 0x0314; }, kText},
        {"method 12", [](Records& r) { r.central.info.method = zip::Method{12}; }, "damaged"},
        {"stream too long", [](Records& r) { r.central.info.size = 5; }, "damaged"},
        // A stream that ends before its size is damaged, also where the checksum covers zeros in place of the rest.
        {"stream too short", [](Records& r) { r.central.info.size = 100; }, "damaged"},
        {"stream too short for the local size", [](Records& r) { r.central.info.size = r.local.info.size = 100; },
         "damaged"},
        {"stream too short for the data descriptor",
         [](Records& r) { r.central.info.size = 100, r.local.info.flags = 8; }, "damaged"},
        {"padding in the checksum",
         [](Records& r) { r.central.info.size = r.local.info.size = 100, r.local.info.crc = kPaddedTextCrc; },
         "damaged"},
        {"padding in the central checksum",
         [](Records& r) { r.central.info.size = 100, r.central.info.crc = kPaddedTextCrc; }, "damaged"},
        {"padding in the central checksum only",
         [](Records& r) { r.central.info.size = r.local.info.size = 100, r.central.info.crc = kPaddedTextCrc; },
         "damaged"},
        {"incredible size", [](Records& r) { r.central.info.size = 0xFFFFFFFF; }, "damaged"},
        {"data past the image", [](Records& r) { r.central.info.compressed_size = 0xFFFFFFFF; }, "damaged"},
        {"stored past the image", [](Records& r) { r.central.info = {.size = 1000, .name_length = 1}; }, "damaged"},
        {"extra field past the image", [](Records& r) { r.local.info.extra_length = 1000; }, "damaged"},
        {"name past the image", [](Records& r) { r.local.info.name_length = 1000; }, "no member"},
        {"signature for an entry", [](Records& r) { r.central.signature = zip::kDigitalSignature; }, "no member"},
        {"no entries", [](Records& r) { r.end.entries = 0; }, "no archive"},
        {"too many entries", [](Records& r) { r.end.entries = 2; }, "no archive"},
        {"second disk", [](Records& r) { r.end.disk = 1; }, "no archive"},
        {"directory too long", [](Records& r) { r.end.directory_size = 48; }, "no archive"},
        {"entry too long", [](Records& r) { r.central.comment_length = 1; }, "no archive"},
        {"header past the image", [](Records& r) { r.central.local_offset = 0xFFFFFFFF; }, "no archive"},
        {"no local signature", [](Records& r) { r.local.signature = 0; }, "no archive"},
    };
    // The directory is 47 bytes long, a 46-byte record and a one-byte name. That is why a
    // directory size of 48, or a comment length of 1, no longer fits.
    const Bytes image = Save({{"a", kText}});
    for (const auto& [what, change, outcome] : cases) EXPECT_EQ(Read(Tampered(image, change)), outcome) << what;
}

TEST(Zip, AppendsOnlyASoundMemberAndLeavesTheBytesBeforeIt) {
    // What follows the bytes that were there, or "refused" when they are as they were.
    const auto append = [](const Bytes& image) -> std::string {
        ZipPackage package;
        if (!package.Open(image)) return "no archive";
        constexpr std::string_view kBefore = "before:";
        // The buffer starts non-empty to show that data goes behind what is there and that a
        // failure leaves no partial output.
        Bytes out(kBefore.begin(), kBefore.end());
        if (!package.GetPart("a")->AppendDataTo(out)) return ByteView(out).Chars() == kBefore ? "refused" : "changed";
        const std::string_view text = ByteView(out).Chars();
        return text.starts_with(kBefore) ? std::string(text.substr(kBefore.size())) : "changed";
    };
    const Bytes image = Save({{"a", kText}});
    EXPECT_EQ(append(image), kText);
    // The local size 42 disagrees with 100, so the central checksum decides, and it matches. The
    // member is still refused because the stream ends after 42 bytes.
    EXPECT_EQ(
        append(Tampered(image, [](Records& r) { r.central.info.size = 100, r.central.info.crc = kPaddedTextCrc; })),
        "refused");
    EXPECT_EQ(append(Tampered(image, [](Records& r) { r.central.info.size = 100; })), "refused");

    // Room is made only for a size that the packed data could hold.
    const struct {
        const char* what;
        void (*change)(Records&);
        // True means only that the size is plausible; the loop expects a refusal either way.
        // Deflate yields at most about 1032 bytes for each packed byte, so this short stream can
        // never give 0x7FFFFFFF.
        bool could_hold_size;
    } damaged[] = {
        {"wrong checksum", [](Records& r) { r.local.info.crc = 1; }, true},
        {"stream longer than the size", [](Records& r) { r.central.info.size = 5; }, true},
        {"stream longer than the size, with the checksum of what fits",
         [](Records& r) {
             r.central.info.size = 5;
             r.local.info.crc = static_cast<std::uint32_t>(crc32(0, BytesOfElements(kText).data(), 5));
         },
         true},
        {"size beyond any stream of this length", [](Records& r) { r.central.info.size = 0x7FFFFFFF; }, false},
        {"method 12", [](Records& r) { r.central.info.method = zip::Method{12}; }, false},
        {"stored, not matching its checksum", [](Records& r) { r.central.info.method = zip::Method::stored; }, true},
    };
    for (const auto& [what, change, could_hold_size] : damaged) {
        const Bytes tampered = Tampered(image, change);
        ZipPackage package;
        ASSERT_TRUE(package.Open(tampered)) << what;
        EXPECT_EQ(package.GetPart("a")->CouldHoldSize(), could_hold_size) << what;
        EXPECT_EQ(append(tampered), "refused") << what;
    }
}

TEST(Zip, ReadsStoredAndEmptyDeflatedMembers) {
    const auto archive_of = [](zip::MemberInfo info, std::string_view data) {
        info.name_length = 1;
        info.compressed_size = static_cast<std::uint32_t>(data.size());
        Bytes image;
        AppendRecord(image, zip::LocalHeader{.info = info});
        AppendBytes(image, BytesOfElements("a" + std::string(data)));
        const auto directory = static_cast<std::uint32_t>(image.size());
        AppendRecord(image, zip::CentralRecord{.info = info});
        AppendRecord(image, 'b');  // the name in the local header is the one that counts
        AppendRecord(image, zip::EndRecord{.entries = 1, .directory_size = 47, .directory_offset = directory});
        return image;
    };
    // The checksum is the well-known CRC-32 of "123456789". Changing the last digit keeps the
    // size, so only the checksum can tell.
    const zip::MemberInfo stored{.version_needed = 10, .crc = 0xCBF43926, .size = 9};
    EXPECT_EQ(Read(archive_of(stored, "123456789")), "123456789");
    EXPECT_EQ(Read(archive_of(stored, "123456780")), "damaged");
    // The length is passed because the second byte is a null, at which a plain literal would end.
    EXPECT_EQ(Read(archive_of({.method = zip::Method::deflated}, {"\3\0", 2})), "");
}

TEST(Zip, KeepsTheFirstOfTwoMembersWithOneName) {
    Bytes image = Save({{"a", "first"}, {"b", "second"}});
    // Searching from 1 skips the header at 0 and finds the second one, whose name follows its
    // fixed part. Renaming it there suffices, since the directory's name does not count.
    image[ByteView(image).Chars().find("PK\3\4", 1) + sizeof(zip::LocalHeader)] = 'a';
    EXPECT_EQ(Read(image), "first");
}

TEST(Zip, FindsItsEndBehindJunkAndFalseEndRecords) {
    std::vector<std::pair<std::string, std::string_view>> members{{"a", kText}};
    for (int i = 0; i < 500; ++i) members.emplace_back(std::to_string(i), "");
    Bytes image = Save(members);
    zip::EndRecord false_end = EndOf(image);
    // One more than the 501 members, so each false record points to the real directory but has a
    // wrong count. 5000 records put 110000 bytes behind the real end, beyond the 65535 that an
    // archive comment can have.
    false_end.entries = 502;
    for (int i = 0; i < 5000; ++i) AppendRecord(image, false_end);
    EXPECT_EQ(Read(image), kText);
}

TEST(Zip, SurvivesEveryCutAndEveryChangedByte) {
    const Bytes image = Save({{"a", kText}, {"b", "more"}});
    for (std::size_t at = 0; at < image.size(); ++at) {
        EXPECT_EQ(Read(Bytes(image.data(), image.data() + at)), "no archive");
        Bytes changed = image;
        changed[at] ^= 0xFF;
        const std::string outcome = Read(changed);
        // The prefix test is needed because find_first_not_of also returns npos when its start
        // lies past the end, which would let a short text pass.
        const bool is_padded_text =
            outcome.starts_with(kText) && outcome.find_first_not_of('\0', kText.size()) == std::string::npos;
        EXPECT_TRUE(is_padded_text || outcome == "damaged" || outcome.starts_with("no ")) << at;
    }
}

TEST(Zip, ACompoundFileIsMoreThanItsHeader) {
    Bytes bytes{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    // The signature alone is not enough: 513 bytes pass, while 512, the length of the header, do
    // not.
    bytes.resize(513);
    EXPECT_TRUE(IsCompoundFile(bytes));
    bytes.pop_back();
    EXPECT_FALSE(IsCompoundFile(bytes));
}

}  // namespace
}  // namespace qn
