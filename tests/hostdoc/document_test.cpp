/*
 * Builds host documents, serializes them and reads them back, to check the layout in bytes, the
 * code that each kind of damage gives, and the shorter records of older hosts.
 * DocumentWithEverything makes the sample that most offsets refer to, and Patched changes one
 * field in a copy of it. The last part leaves bytes aside and runs PrepareSections on sections
 * written as short strings, to see which stories it makes inherited, empty or reused.
 */
#include <gmock/gmock.h>

#include "hostdoc/text/string_table.h"
#include "support/host_document.h"
#include "support/result_code.h"

namespace qn::test {
namespace {

using testing::ElementsAre;
using Kind = HeaderFooterKind;

// With one empty block before it.
constexpr std::size_t kDocInfoAt = 14 + 246 + 8;
// Holds for a document whose information is the bare 48 bytes, without texts, strings or styles;
// the two bytes after it are the number of sections.
constexpr std::size_t kSectionAt = kDocInfoAt + 48 + 2;

HostBuilder EmptyDocument() {
    return HostBuilder(EmptyTextBlock());
}

ResultCode CodeOfReading(const Bytes& bytes) {
    return CodeOf([&] { ReadHostDocument(bytes); });
}

// Takes the bytes by value, so the caller's document stays whole for the next patch. T sets how
// many bytes are overwritten, which is why the callers name U16 or U32 for plain numbers.
template <class T>
Bytes Patched(Bytes bytes, std::size_t offset, T value) {
    PatchRecord(bytes, offset, value);
    return bytes;
}

// The tests below count on the sizes that this gives: 48 bytes of information, 4 for the title, 8
// for the location, 288 for the styles and 4 for the strings, 352 together. A change to one of
// these texts moves the offsets.
Bytes DocumentWithEverything() {
    HostBuilder builder = EmptyDocument();
    builder.info.SetTitle(u"T");
    builder.info.SetLocation(u"C:\\");
    builder.Style("Normal").builtin_number = 77;
    StringTable strings;
    strings.Intern(u"(");
    builder.info.SetStringList(strings);
    builder.Story(Kind::firstHeader, BlockBuilder("first")).Story(Kind::defaultFooter, BlockBuilder("footer"));
    builder.Story(Kind::evenFooter, BlockBuilder("even"));
    HostSection& section = builder.Section();
    section.stories[Kind::evenHeader].reused_section = 3;
    section.stories[Kind::firstFooter].reused_section = 4;
    section.columns.count = 2;
    section.column_widths = {100, 200};
    section.column_spacings = {30};
    section.borders = {.options = 5};
    return builder.Build();
}

TEST(HostDocument, StoresItsInformationAndSectionsWhereTheHostLooks) {
    const HostView view(DocumentWithEverything());
    const ByteView info = ByteView(view.Raw()).From(kDocInfoAt);
    EXPECT_EQ(ByteView(view.Raw()).Read<U32>(kDocInfoAt - 4), 48U + 4 + 8 + 288 + 4);
    // The words at bytes 28 and 30 are the sizes of title and location with their terminators: "T"
    // takes 4 bytes, the three characters of the location 8.
    EXPECT_THAT(info.ReadArray<std::uint16_t>(0, 24), ElementsAre(48, 0, 12240, 0, 15840, 0, 1800, 1440, 1800, 1440, 0,
                                                                  0x8000, 0, 0, 4, 8, 1, 0, 1, 4, 0, 0, 0, 0));
    EXPECT_EQ(info.Read<U32>(60), 288U);
    // "Normal" and its terminator, 7 characters of 2 bytes.
    EXPECT_EQ(info.Read<U16>(60 + 246), 14);
    EXPECT_EQ(info.Read<U16>(60 + 256), 77);

    const ByteView section = info.From(352 + 2);
    EXPECT_EQ(section.Read<U32>(), section.size());
    EXPECT_EQ(section.Read<U16>(8), 0xF086);
    EXPECT_THAT(section.ReadArray<std::uint16_t>(42, 4), ElementsAre(0, 0, 0, 4));
    EXPECT_EQ(section.ReadText(54, 5), u"first");

    EXPECT_EQ(view.Info().title, u"T");
    EXPECT_EQ(view.Info().location, u"C:\\");
    EXPECT_THAT(view.StyleNames(), ElementsAre("Normal"));
    EXPECT_THAT(view.Info().strings, ElementsAre(u"("));
    EXPECT_EQ(view.Story(Kind::defaultFooter).Text(), "footer");
    EXPECT_EQ(view.Story(Kind::evenFooter).Text(), "even");
    EXPECT_EQ(view.Section().stories[Kind::evenHeader].reused_section, 3);
    EXPECT_THAT(view.Section().column_widths, ElementsAre(100, 200));
    EXPECT_THAT(view.Section().column_spacings, ElementsAre(30));
    EXPECT_EQ(view.Section().borders.value().options, 5U);
}

// With its terminator the title would take 65536 bytes, one more than a 16-bit size can hold, so
// one character goes. A path cut short would name another place.
TEST(HostDocument, AnOverlongTitleIsCutAndSuchALocationDropped) {
    HostBuilder builder = EmptyDocument();
    builder.info.SetTitle(std::u16string(32767, u't'));
    builder.info.SetLocation(std::u16string(32767, u'l'));
    builder.Style("Normal");
    const HostView view(builder.Build());
    EXPECT_EQ(view.Info().title.size(), 32766U);
    EXPECT_EQ(view.Info().location, u"");
    EXPECT_THAT(view.StyleNames(), ElementsAre("Normal"));
}

TEST(HostDocument, MoreSectionsOrStylesThanTheirCountsHoldFail) {
    // One more than a 16-bit count can hold; cut to 16 bits it would read as 0.
    constexpr std::size_t kTooMany = 0x10000;
    Bytes out;
    EXPECT_EQ(CodeOf([&] { WriteSections(out, std::vector<HostSection>(kTooMany)); }), ResultCode::failure);
    EXPECT_EQ(CodeOf([] { HostDocInfo().SetStyleBlock(std::vector<HostStyle>(kTooMany)); }), ResultCode::failure);
}

TEST(HostDocument, DamageGivesItsCode) {
    const Bytes whole = DocumentWithEverything();
    constexpr std::size_t kStyleAt = kDocInfoAt + 60;
    EXPECT_EQ(CodeOfReading(Patched<U16>(whole, 0, 1801)), ResultCode::unsupportedVersion);
    EXPECT_EQ(CodeOfReading(Patched<U16>(whole, 2, 0)), ResultCode::badInput);
    // The first block cannot start at 13, inside the header of 14 bytes, which is bad input; a
    // start past the end is a failure.
    EXPECT_EQ(CodeOfReading(Patched<U32>(whole, 4, 13)), ResultCode::badInput);
    EXPECT_EQ(CodeOfReading(Patched<U32>(whole, 4, 0xFFFFFFFF)), ResultCode::failure);
    EXPECT_EQ(CodeOfReading(Patched<U32>(whole, kDocInfoAt - 4, 0xFFFFFFFF)), ResultCode::failure);
    EXPECT_EQ(CodeOfReading(Patched<U16>(whole, kDocInfoAt + 36, 2)), ResultCode::failure) << "strings";
    EXPECT_EQ(CodeOfReading(Patched<U32>(whole, kStyleAt, 4)), ResultCode::failure);
    EXPECT_EQ(CodeOfReading(Patched<U16>(whole, kStyleAt + 246, 16)), ResultCode::failure) << "style name";
    EXPECT_EQ(CodeOfReading(Patched<U32>(whole, kDocInfoAt + 354, 60)), ResultCode::failure) << "section size";
    // Tries every proper beginning of the document. Up to 14 bytes there is at most the header and
    // no block, which counts as bad input rather than as damage.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        EXPECT_EQ(CodeOfReading(Bytes(whole.begin(), whole.begin() + size)),
                  size <= 14 ? ResultCode::badInput : ResultCode::failure);
    }
}

// The size stored in front of the information leads to the sections even when its contents make no
// sense: a size below 48, a title longer than the whole, two styles where one is stored, or a
// style block smaller than its own size field.
TEST(HostDocument, InconsistentInformationIsIgnoredAndTheSectionsAreStillFound) {
    const Bytes whole = DocumentWithEverything();
    for (const Bytes& bytes : {Patched<U16>(whole, kDocInfoAt, 47), Patched<U16>(whole, kDocInfoAt + 28, 400),
                               Patched<U16>(whole, kDocInfoAt + 32, 2), Patched<U32>(whole, kDocInfoAt + 60, 3)}) {
        const HostView view(bytes);
        EXPECT_FALSE(view.Document().doc_info);
        EXPECT_EQ(view.Story(Kind::firstHeader).Text(), "first");
    }
    // Overwrites the zero after the T. The information is still read, but the title counts as
    // empty.
    EXPECT_EQ(HostView(Patched(whole, kDocInfoAt + 50, u'x')).Info().title, u"") << "no terminator";
}

TEST(HostDocument, ReadsTheShortSectionsAndObjectListsOfOlderHosts) {
    Bytes object(36 + 3);
    object[22] = 3;
    Bytes bytes = Patched<U16>(EmptyDocument().Build(), kSectionAt - 2, 2);
    // Writes just the first 14 bytes of the header. The fields that are cut off come back with
    // defaults, such as the top margin of -1 below.
    const auto append_section = [&](std::uint32_t size, std::uint16_t parts) {
        AppendBytes(bytes, BytesOf(HostSectionHeader{.size = size, .length = 14, .parts = parts}).Sub(0, 14));
    };
    append_section(14 + 2 + 39, 0x0400);
    AppendRecord(bytes, U16(1));
    AppendBytes(bytes, object);
    append_section(14 + 28, 0x4000);
    AppendRecord(bytes, HostColumnBlock{.count = 3});
    // The object goes right behind the text block and moves what follows by 39 bytes, so the patch
    // at kSectionAt has to be made before. The document header then gets the number of objects and
    // their place.
    bytes.insert(bytes.begin() + kDocInfoAt - 8, object.begin(), object.end());
    bytes = Patched<U32>(Patched<U16>(bytes, 8, 1), 10, kDocInfoAt - 8);

    const HostView view(bytes);
    EXPECT_EQ(view.Document().older_objects.at(0).body.size(), 3U);
    EXPECT_EQ(view.Section(0).stories[Kind::defaultFooter].older_objects.size(), 1U);
    EXPECT_EQ(view.Section(0).header.margins.top, -1);
    EXPECT_EQ(view.Section(0).header.flags, 0x20U);
    EXPECT_EQ(view.Section(0).columns.count, 1);
    EXPECT_EQ(view.Section(1).columns.count, 3);
    EXPECT_EQ(view.Section(1).header.parts, 0);
}

// Each section is "<default><even><first><T for a title page>", each story being 'o' (its own), '-' (none), '^'
// (inherited), 'e' (an empty one) or the number of the section it reuses.
std::vector<std::string> Prepared(const std::vector<std::string>& given, bool even_and_odd, bool footers) {
    const std::array kinds = footers ? std::array{Kind::defaultFooter, Kind::evenFooter, Kind::firstFooter}
                                     : std::array{Kind::defaultHeader, Kind::evenHeader, Kind::firstHeader};
    std::vector<HostSection> sections;
    for (const std::string& text : given) {
        HostSection& section = sections.emplace_back(HostSection{.title_page = text.ends_with('T')});
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            HostSectionStory& story = section.stories[kinds[i]];
            if (text[i] == 'o') story.own.emplace();
            story.inherited = text[i] == '^';
            if (text[i] == '1') story.reused_section = 1;
        }
    }
    PrepareSections(sections, even_and_odd);

    std::vector<std::string> prepared;
    for (const HostSection& section : sections) {
        std::string& text = prepared.emplace_back();
        for (const Kind kind : kinds) {
            const HostSectionStory& story = section.stories[kind];
            // A story given as 'o' has no serialized block, so a size of 246, that of an empty
            // block, shows one that PrepareSections has filled in.
            if (story.own) text += story.own->block.size() == 246 ? 'e' : 'o';
            if (story.inherited) text += '^';
            if (story.reused_section != 0) text += std::to_string(story.reused_section);
            if (!story.IsShown()) text += '-';
        }
    }
    return prepared;
}

// A first-page story counts on a title page alone. In the fifth case the second section has none
// and drops its inherited story, so the third can no longer inherit and names section 1 instead.
// In the seventh the story to be found again is empty, and a new empty one is made. In the last
// the first section has no title page, and its story moves to the third, which has one.
TEST(HostSections, InheritOrFillTheStoriesTheyDoNotName) {
    const struct {
        std::vector<std::string> given;
        bool even_and_odd;
        std::vector<std::string> expected;
    } cases[] = {
        {{"---T", "o--", "---", "1--"}, false, {"---", "o--", "^--", "1--"}},
        {{"---", "o--", "---"}, true, {"---", "oe-", "^^-"}},
        {{"-o-", "-o-"}, true, {"eo-", "^o-"}},
        {{"--oT", "---T", "--^T", "---T"}, false, {"--o", "--^", "--^", "--^"}},
        {{"--oT", "--^", "---T", "---T"}, false, {"--o", "---", "--1", "--1"}},
        {{"o--T", "---T"}, false, {"o-e", "^-^"}},
        {{"o--T", "---", "---T"}, false, {"o-e", "^--", "^-e"}},
        {{"--o", "---", "---T"}, false, {"---", "---", "--o"}},
    };
    // Headers and footers follow the same rules, so the table is run once for each.
    for (const auto& test : cases) {
        EXPECT_EQ(Prepared(test.given, test.even_and_odd, false), test.expected);
        EXPECT_EQ(Prepared(test.given, test.even_and_odd, true), test.expected);
    }
}

}  // namespace
}  // namespace qn::test
