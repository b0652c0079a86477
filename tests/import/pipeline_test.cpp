/*
 * Sends whole packages through the import and checks the result code, the returned document and
 * what is written back to the host's parameters. The tests change single members, or the ZIP
 * records themselves, and thereby fix which damage is tolerated and which code the rest gives.
 * Successful calls to QN_Import leave a global memory handle in the cell passed to them, which
 * TakeResult turns into bytes and frees. Further tests cover how the main part and other parts are
 * found, and which source decides the document's location.
 */
#include <gmock/gmock.h>

#include <bit>
#include <cstring>
#include <functional>
#include <span>

#include "base/global_mem.h"
#include "base/text.h"
#include "base/vocabulary/names.h"
#include "support/host_document.h"
#include "support/member_records.h"
#include "support/pages.h"
#include "support/temporary_file.h"

namespace qn::test {
namespace {

// Tests that replace, remove or damage the main part address it by this name.
const std::string kMain = "word/document.xml";

// The body is inserted as it is, so a caller can pass broken markup or cut the result short. There
// is no XML declaration, which matters where the text is turned into UTF-16.
std::string DocumentXml(std::string_view body) {
    return "<w:document" + NamespaceDeclarations() + "><w:body>" + std::string(body) + "</w:body></w:document>";
}

// The namespace is declared as the default one, so `content` can use element names without a
// prefix.
std::string Root(std::string_view name, Namespace space, const std::string& content) {
    return "<" + std::string(name) + " xmlns='" + std::string(UriOf(space)) + "'>" + content + "</" +
           std::string(name) + ">";
}

std::string Types(const std::string& content) {
    return Root("Types", Namespace::contentTypes, content);
}

// `more` is inserted as raw attributes, for example TargetMode='External'. The values are in
// single quotes, so `target` must not contain one.
std::string Relationships(RelationshipType type, const std::string& target, const std::string& more = "") {
    return Root(
        "Relationships", Namespace::relationships,
        "<Relationship Id='a' Type='" + std::string(ValueName(type)) + "' Target='" + target + "' " + more + "/>");
}

// The cell holds the handle as a plain number, and bit_cast compiles only if both have the same
// size. The caller owns the memory, so this must be called once for each successful import.
Bytes TakeResult(std::uint64_t cell) {
    const auto handle = std::bit_cast<QN_GlobalHandle>(cell);
    Bytes bytes;
    // The bytes have to be copied before the handle is freed, since the view points into that
    // memory. The borrowing object is a temporary and is gone by then.
    AppendBytes(bytes, CGlobalMem::Borrow(handle).View());
    platform::FreeGlobal(handle);
    return bytes;
}

// The last member of a package is its main part.
Bytes WithWrongChecksumOfLastMember(Bytes package) {
    // The checksum is at offset 14 of a local header and at offset 16 of a central one. Both are
    // changed alike, so the records still agree with each other and just the content contradicts
    // them. The search from the end finds the last member.
    for (const auto& [signature, crc_offset] : {std::pair("PK\3\4", 14), std::pair("PK\1\2", 16)}) {
        package.at(ByteView(package).Chars().rfind(signature) + crc_offset) ^= 1;
    }
    return package;
}

TEST(ImportPipeline, TheSmallestPackageGivesOneBlockAndADefaultSection) {
    HostParamRecord params = HostParams();
    // A host newer than 1800 gets a document of version 1800, not an error.
    params.version = 1900;
    // Without the package's relationships the main part has to be found by its content type.
    const HostView document(ImportBytes(Docx(Paragraph("Hi")).Without("_rels/.rels"), &params));

    EXPECT_EQ(document.Document().header.version, 1800);
    ASSERT_EQ(document.Document().blocks.size(), 1U);
    // The explicit length of 4 keeps the closing NUL, which a string made from the bare literal
    // would lose.
    EXPECT_EQ(document.Block().text, std::u16string(u"Hi\n\0", 4));
    ASSERT_EQ(document.Document().sections.size(), 1U);
    const HostSectionHeader& section = document.Section().header;
    EXPECT_EQ(section.size, 122U);
    EXPECT_EQ(section.parts, 0x4000);
    EXPECT_EQ(section.flags, 0x80000A20U);
    // The default page is 8.5 by 11 inches at 1440 units to the inch: 8.5 * 1440 = 12240 and 11 *
    // 1440 = 15840.
    EXPECT_EQ(section.page_width, 12240);
    EXPECT_EQ(section.page_height, 15840);
    EXPECT_EQ(section.header_distance, 720);
    EXPECT_EQ(section.margins.left, 1440);
    // The import writes the page settings back to the parameters too. The unary plus hands
    // EXPECT_EQ a copied value instead of a reference to the member.
    EXPECT_EQ(+params.margin_left, 1440);
    EXPECT_EQ(+params.page_width, 12240);
}

TEST(ImportPipeline, MemoryAndFileGiveWhatGlobalMemoryGives) {
    const Bytes package = Docx(Paragraph("Hi")).Build();
    const Bytes expected = TryImport(package).document;
    HostParamRecord params = HostParams();
    // Plain memory carries no length of its own, so the host states it here.
    params.input_size = static_cast<std::uint32_t>(package.size());

    std::uint64_t cell = 0;
    ASSERT_EQ(QN_Import(nullptr, QN_NO_FILE, package.data(), &cell, &params, nullptr), QN_OK);
    EXPECT_EQ(TakeResult(cell), expected);

    Bytes content{'j', 'u', 'n', 'k'};
    AppendBytes(content, package);
    // The 4 is the length of the junk, so the read begins at the package and must give the same
    // bytes as the package alone.
    TemporaryFile file(content, 4);
    ASSERT_EQ(QN_Import(nullptr, file.Handle(), nullptr, &cell, &params, nullptr), QN_OK);
    EXPECT_EQ(TakeResult(cell), expected);
    // That read left the file at its end.
    EXPECT_EQ(QN_Import(nullptr, file.Handle(), nullptr, &cell, &params, nullptr), QN_ERROR_BAD_INPUT);
}

TEST(ImportPipeline, MemoryWithoutASizeIsReadToTheEndOfItsRegion) {
    const Bytes package = Docx(Paragraph("Hi")).Build();
    // Adding one after the division leaves enough room for any size, also for an exact multiple of
    // the page size.
    const std::size_t pages_of_package = package.size() / Pages::PageSize() + 1;
    const Pages pages(pages_of_package + 1, Pages::writable);
    pages.Protect(pages_of_package, Pages::none);
    // The package ends right before the protected page, so reading one byte too many would fault.
    // With pages of 4096 bytes and a package of 5000, two pages are used and the start is at 8192
    // - 5000 = 3192.
    std::uint8_t* const start = pages.Start(pages_of_package) - package.size();
    std::memcpy(start, package.data(), package.size());

    HostParamRecord params = HostParams();
    std::uint64_t cell = 0;
    ASSERT_EQ(QN_Import(nullptr, QN_NO_FILE, start, &cell, &params, nullptr), QN_OK);
    EXPECT_EQ(TakeResult(cell), TryImport(package).document);
}

TEST(ImportPipeline, BadArgumentsGetTheirCodes) {
    const Bytes package = Docx().Build();
    // Without parameters the cell brings the host's version in and takes the result out. 1799 is
    // refused, and the refusal still sets the cell to 0.
    std::uint64_t cell = 1799;
    EXPECT_EQ(QN_Import(nullptr, QN_NO_FILE, package.data(), &cell, nullptr, nullptr), QN_ERROR_VERSION);
    EXPECT_EQ(cell, 0U);
    // The previous call cleared the cell, so the version has to be set again. With an accepted one
    // the call gets as far as noticing that there is neither file nor memory.
    cell = QN_HOST_VERSION;
    EXPECT_EQ(QN_Import(nullptr, QN_NO_FILE, nullptr, &cell, nullptr, nullptr), QN_ERROR_UNREADABLE);
    EXPECT_EQ(cell, 0U);
    EXPECT_EQ(QN_Import(nullptr, QN_NO_FILE, package.data(), nullptr, nullptr, nullptr), QN_ERROR_FAILURE);
}

// `package`, which ends with its end record, with that record changed.
Bytes WithEndRecord(Bytes package, const std::function<void(zip::EndRecord&)>& change) {
    // This position is right only for a package without an archive comment, where the end record
    // is the last thing.
    const std::size_t at = package.size() - sizeof(zip::EndRecord);
    zip::EndRecord end = ByteView(package).Read<zip::EndRecord>(at);
    change(end);
    PatchRecord(package, at, end);
    return package;
}

// `package` followed by the last records of a ZIP64 archive: the locator of its own end record, and an end record
// that leaves the count of entries to that one.
Bytes WithZip64End(Bytes package) {
    zip::EndRecord end = ByteView(package).Read<zip::EndRecord>(package.size() - sizeof end);
    end.entries = end.entries_on_disk = zip::Zip64Locator::kDeferredCount;
    // The offset is computed before the record is appended, while `package` still has its old
    // size. It is the position of the end record that was there before.
    AppendRecord(package, zip::Zip64Locator{.end_offset = package.size() - sizeof end, .disks = 1});
    AppendRecord(package, end);
    return package;
}

TEST(ImportPipeline, BadPackagesGetTheirCodesAndChangeNothing) {
    Bytes compound_file{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    compound_file.resize(513);
    Bytes with_junk = Docx().Build();
    // An archive comment holds at most 65,535 bytes, so 70,000 bytes of junk put the end record
    // farther from the end than a comment could. Such a package must still import.
    with_junk.resize(with_junk.size() + 70000, 'x');
    // Code 1 is for input that isn't a usable package or document, 2 for a part whose XML is
    // malformed or refused, 4 for damaged content and 9 for a main part that is named but absent.
    // A main part that is well formed but has no body gives 1, an empty one gives 2. Malformed
    // settings fail the whole import as well.
    const struct {
        const char* name;
        Bytes package;
        int code;
    } cases[] = {
        {"compound file", compound_file, 1},
        {"no archive", Bytes(100, 'x'), 1},
        {"no content types", Docx().Without("[Content_Types].xml").Build(), 1},
        {"no main part named", Docx().Member("[Content_Types].xml", Types("")).Without("_rels/.rels").Build(), 1},
        {"no body", Docx().Document("").Build(), 1},
        {"other root", Docx().Member(kMain, "<a/>").Build(), 1},
        {"main part absent", Docx().Without(kMain).Build(), 9},
        {"empty main part", Docx().Member(kMain, "").Build(), 2},
        {"unclosed tag", Docx("<w:p>").Build(), 2},
        {"cut off", Docx().Member(kMain, DocumentXml("<w:p/>").substr(0, DocumentXml("<w:p/>").size() - 5)).Build(), 2},
        {"unbound prefix", Docx("<x:p/>").Build(), 2},
        {"doctype", Docx().Member(kMain, "<!DOCTYPE a [<!ENTITY e 'x'>]>" + DocumentXml(Paragraph("&e;"))).Build(), 2},
        {"malformed settings", Docx().Settings("<w:a>").Build(), 2},
        {"wrong checksum", WithWrongChecksumOfLastMember(Docx().Build()), 4},
        // What a package of more than 65,535 members looks like: its members past the count would be lost.
        {"directory past its count",
         WithEndRecord(Docx().Member("zz", "past the count").Build(),
                       [](zip::EndRecord& end) { end.entries = end.entries_on_disk = end.entries - 1; }),
         1},
        {"ZIP64", WithZip64End(Docx().Build()), 1},
    };
    for (const auto& [name, package, code] : cases) {
        SCOPED_TRACE(name);
        const HostParamRecord before = HostParams(QN_HOST_TITLE);
        HostParamRecord params = before;
        EXPECT_EQ(TryImport(package, &params).code, code);
        // The whole record is compared, so a failed import that had already written a single
        // member would be noticed.
        EXPECT_EQ(std::memcmp(&params, &before, sizeof params), 0);
    }
    EXPECT_EQ(TryImport(with_junk).code, QN_OK);
}

// A changed package of the one paragraph "Hello", and the code that its import gives.
struct HelloCase {
    const char* what;
    Bytes package;
    int code;
};

void ExpectCodesOfHello(std::span<const HelloCase> cases) {
    for (const auto& [what, package, code] : cases) {
        SCOPED_TRACE(what);
        const ImportResult result = TryImport(package);
        EXPECT_EQ(result.code, code);
        // The text is compared only if success was both expected and reached. Otherwise the wrong
        // code is the one failure reported, and no document is read that isn't there.
        if (code == 0 && result.code == 0) {
            EXPECT_EQ(HostView(result.document).Text(), "Hello\n");
        }
    }
}

TEST(ImportPipeline, AMemberIsReadOnlyWhereAStatedChecksumCoversAllItsBytes) {
    const Bytes package = Docx(Paragraph("Hello")).Build();
    std::uint32_t hello_crc = 0;
    // Each change starts from the same sound package and touches the records of the main part
    // alone.
    const auto main_with = [&](const std::function<void(MemberRecords&)>& change) {
        return WithMemberRecords(package, kMain, change);
    };
    // This call is made to read the checksum, and the package it returns is dropped. It has to
    // come before the table, whose second row uses the value.
    main_with([&](MemberRecords& r) { hello_crc = r.central.crc; });
    // Both records claim `count` zeros more, and checksum them.
    const auto padded = [](const Bytes& bytes, std::string_view name, std::uint32_t count) {
        // The checksum is extended as if `count` zeros followed the content, so sizes and
        // checksums agree in both records. What gives the change away is that the stream ends
        // before the claimed size.
        return WithMemberRecords(bytes, name, [count](MemberRecords& r) {
            r.local.crc = r.central.crc = CrcWithZeros(r.central.crc, count);
            r.local.size = r.central.size = r.central.size + count;
        });
    };
    // This is 268,435,456 bytes. The member gets a thousandth of that, 268,435 bytes, as junk, and
    // as deflate can reach about 1032 to 1, a check of packed against claimed size can't refuse
    // it. The end of the stream has to be noticed instead.
    constexpr std::uint32_t kClaimInVain = 256 << 20;
    // The central record is what counts: a local size that is short or 0 does no harm while the
    // checksums are right. "Hellx" has the length of "Hello", so nothing but the checksum can tell
    // them apart.
    const HelloCase cases[] = {
        {"sound", package, 0},
        {"changed after its checksum was taken, local size and checksum 0",
         WithMemberRecords(Docx(Paragraph("Hellx")).Build(), kMain,
                           [&](MemberRecords& r) {
                               r.central.crc = hello_crc;
                               r.local.size = r.local.crc = 0;
                           }),
         4},
        {"wrong central checksum, local size and checksum 0",
         main_with([](MemberRecords& r) { r.central.crc = r.central.crc ^ 1, r.local.size = r.local.crc = 0; }), 4},
        {"local size short, both checksums right", main_with([](MemberRecords& r) { r.local.size = 5; }), 0},
        {"local size 0, both checksums right", main_with([](MemberRecords& r) { r.local.size = 0; }), 0},
        {"stream ends short, central size only",
         main_with([](MemberRecords& r) { r.central.size = r.central.size + 6; }), 4},
        {"stream ends short, padding checksummed", padded(package, kMain, 6), 4},
        {"stream ends long before a size that its packed bytes could hold",
         padded(WithJunkInMember(package, kMain, kClaimInVain / 1000), kMain, kClaimInVain), 4},
        // Skipping a damaged part that is not essential would lose what it holds without a word.
        {"styles padded", padded(Docx(Paragraph("Hello")).Styles("").Build(), "word/styles.xml", 6), 4},
        {"settings padded", padded(Docx(Paragraph("Hello")).Settings("").Build(), "word/settings.xml", 6), 4},
    };
    ExpectCodesOfHello(cases);
}

// Writers of ZIP64 claim its version for every member, and some writers claim 1.0 for deflated ones.
TEST(ImportPipeline, ReadsAMemberOfAnyVersionUpToThatOfZip64) {
    const Bytes deflated = Docx(Paragraph("Hello")).Build();
    // The same content without compression, so that the limit on versions is tried for both
    // methods.
    const Bytes stored = WithStoredMember(deflated, kMain);
    const auto of_version = [](const Bytes& package, std::uint16_t version) {
        return WithMemberRecords(package, kMain, [version](MemberRecords& r) {
            r.local.version_needed = r.central.version_needed = version;
        });
    };
    // The version is in the low byte, in tenths, and the high byte names the system: 0x032D is 45
    // from system 3, Unix, and counts as 4.5. 45 is the highest one accepted, so 63 is refused
    // even for a member that could be read otherwise.
    const HelloCase cases[] = {
        {"deflated, 1.0", of_version(deflated, 10), 0},
        {"deflated, 2.0", of_version(deflated, 20), 0},
        {"deflated, 4.5", of_version(deflated, 45), 0},
        {"deflated, 4.5 of Unix", of_version(deflated, 0x032D), 0},
        // A later version names what this reader lacks: strong encryption, further methods.
        {"deflated, 6.3", of_version(deflated, 63), 4},
        {"stored, 1.0", stored, 0},
        {"stored, 4.5", of_version(stored, 45), 0},
        {"stored, 6.3", of_version(stored, 63), 4},
        {"bzip2, 4.6",
         WithMemberRecords(deflated, kMain,
                           [](MemberRecords& r) {
                               r.local.method = r.central.method = zip::Method{12};
                               r.local.version_needed = r.central.version_needed = 46;
                           }),
         4},
    };
    ExpectCodesOfHello(cases);
}

TEST(ImportPipeline, FindsTheMainPart) {
    // The package holds two possible main parts, and their texts "usual" and "other" show which
    // one was taken.
    const auto related = [](const std::string& target) {
        return Docx(Paragraph("usual"))
            .Member("other.xml", DocumentXml(Paragraph("other")))
            .Member("_rels/.rels", Relationships(RelationshipType::officeDocument, target));
    };
    EXPECT_EQ(Import(related("other.xml")).Text(), "usual\n") << "an Override beats the relationship";
    // With no content types to name a main part, the relationship decides. The dots in its target
    // must be resolved first: ./word/../other.xml is other.xml.
    EXPECT_EQ(Import(related("./word/../other.xml").Member("[Content_Types].xml", Types(""))).Text(), "other\n");

    // The extension is 'rel' and not the usual 'rels', so the relationships part can be recognized
    // only by the content type declared for it.
    const std::string other_suffix =
        "<Default Extension='rel' ContentType='" + std::string(ValueName(ContentKind::relationships)) + "'/>";
    EXPECT_EQ(Import(related("")
                         .Without("_rels/.rels")
                         .Member("_rels/.rel", Relationships(RelationshipType::strictOfficeDocument, "other.xml"))
                         .Member("[Content_Types].xml", Types(other_suffix)))
                  .Text(),
              "other\n");
}

TEST(ImportPipeline, FindsOtherPartsByRelationshipThenByContentType) {
    // The name of the style tells which of the two style parts was read.
    const auto styles = [](const std::string& name) {
        return "<w:style w:type='paragraph' w:default='1' w:styleId='s'><w:name w:val='" + name + "'/></w:style>";
    };
    const auto style_found = [&](const std::string& target, const std::string& more) {
        return Import(
                   Docx()
                       .Styles(styles("ByType"))
                       .Member("up.xml",
                               "<w:styles" + NamespaceDeclarations() + ">" + styles("Related") + "</w:styles>")
                       .Member("word/_rels/document.xml.rels", Relationships(RelationshipType::styles, target, more)))
            .StyleNames()
            .at(0);
    };
    // The target is resolved against the folder of the main part, so ../up.xml leads from word/ to
    // the root, as does the absolute /up.xml. An external target or one without a part, like
    // "NULL", falls back to the content type.
    EXPECT_EQ(style_found("../up.xml", ""), "Related");
    EXPECT_EQ(style_found("/up.xml", ""), "Related");
    EXPECT_EQ(style_found("../up.xml", "TargetMode='External'"), "ByType");
    EXPECT_EQ(style_found("NULL", ""), "ByType");
}

TEST(ImportPipeline, ReadsUtf16Parts) {
    // The byte order mark is the one sign of the encoding, as the XML has no declaration. The
    // emoji needs two UTF-16 units and so tests surrogate pairs as well.
    const std::u16string xml = u"\uFEFF" + ToUtf16(DocumentXml(Paragraph("ä😀")));
    EXPECT_EQ(Import(Docx().Member(kMain, BytesOfElements(xml).Chars())).Text(), "ä😀\n");
}

TEST(ImportPipeline, TheLocationComesFromTheHostThenTheDocumentThenTheFile) {
    // The host's location wins if it is usable: a file URL becomes a path with %20 decoded, but
    // the bare "word" is passed over. The document's base gets a closing slash, and a file name is
    // cut to its folder. An empty base counts as none, and one of more than 40,000 characters
    // gives no location.
    const struct {
        const char16_t* location;
        std::string hyperlink_base;
        const char16_t* file;
        std::u16string expected;
    } cases[] = {
        {u"file:///C:/My%20Docs/", "http://host/a", u"D:\\letter.docx", u"C:\\My Docs\\"},
        {u"word", "http://host/a", u"D:\\letter.docx", u"http://host/a/"},
        {nullptr, "", u"C:\\Docs\\letter.docx", u"C:\\Docs\\"},
        {nullptr, "http://host/" + std::string(40000, 'a'), nullptr, u""},
        {nullptr, "", nullptr, u""},
    };
    for (const auto& [location, hyperlink_base, file, expected] : cases) {
        HostParamRecord params = HostParams();
        params.location = location;
        params.fallback_location = file;
        const Docx docx = Docx().AppProperties("<HyperlinkBase>" + hyperlink_base + "</HyperlinkBase>");
        EXPECT_EQ(HostView(ImportBytes(docx, &params)).Info().location, expected);
    }
}

TEST(ImportPipeline, ReportsThePageColor) {
    HostParamRecord params = HostParams();
    const HostView document(ImportBytes(
        Docx().Document("<w:background w:color='FF0000'/><w:body/>").Settings("<w:displayBackgroundShape/>"), &params));
    // The markup's FF0000 is red with the red part first; the host gets red in the lowest byte,
    // 0xFF.
    EXPECT_EQ(document.Info().head.page_color, 0xFFU);
    EXPECT_EQ(+params.page_color, 0xFFU);
}

}  // namespace
}  // namespace qn::test
