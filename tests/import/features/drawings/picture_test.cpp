/*
 * Imports documents with inline and anchored pictures and checks the objects that the host
 * document gets for them. A picture's bytes pass through unchanged behind a payload header of 26
 * bytes, with a type taken from their signature or else from the content type. Where there are no
 * usable bytes, a metafile of a box, or a text, takes their place. Other tests damage the package
 * itself, by patching the ZIP records of an image or changing its packed bytes, and expect an
 * error code, or a box if the image is a metafile.
 */
#include "import/features/drawings/drawing_markup.h"
#include "support/member_records.h"

namespace qn::test {
namespace {

using testing::ElementsAre;

// The extension img says nothing about the format, so the type has to come from the content type
// or from the bytes.
Docx InlinePictureOf(ContentKind kind, std::string_view bytes) {
    return Docx(InParagraph(Inline(Picture()))).Related("image", RelationshipType::image, "media/a.img", kind, bytes);
}

TEST(InlinePicture, TakesItsTypeFromTheExtensionUnderAnyOfItsNames) {
    const auto type_of = [](const std::string& content_type) {
        // Replaces the package's content types with a single default for the extension, and "data"
        // is no known signature, so this content type alone decides the answer.
        const std::string types = "<Types xmlns='" + std::string(UriOf(Namespace::contentTypes)) +
                                  "'><Default Extension='img' ContentType='" + content_type + "'/></Types>";
        const HostView host = Import(InlinePictureOf(ContentKind::png, "data").Member("[Content_Types].xml", types));
        return TypeOf(host.Objects().at(0).payload);
    };
    EXPECT_EQ(type_of("image/jpg"), type_of("image/jpeg"));
    EXPECT_EQ(type_of("image/x-ms-bmp"), "bmp");
    // The registered names of the metafiles, beside the older ones.
    EXPECT_EQ(type_of("image/emf"), "emf");
    EXPECT_EQ(type_of("image/x-emf"), "emf");
    EXPECT_EQ(type_of("image/wmf"), "wmf");
    EXPECT_EQ(type_of("image/x-wmf"), "wmf");
    // Without this, the first comparison would also hold if each content type gave the same
    // answer.
    EXPECT_NE(type_of("image/other"), type_of("image/jpeg"));
}

TEST(InlinePicture, TakesACharacterAndKeepsItsBytesSizeNameAndLocks) {
    const std::string locks = "<wp:cNvGraphicFramePr><a:graphicFrameLocks noMove='1'/></wp:cNvGraphicFramePr>";
    // The picture's own properties compete with those of the frame: the frame's name wins over
    // "other", while the size comes from here.
    const std::string more =
        "<pic:nvPicPr><pic:cNvPr id='0' name='other'/><pic:cNvPicPr><a:picLocks noResize='x'/>"
        "</pic:cNvPicPr></pic:nvPicPr><pic:spPr>" +
        Xfrm(5, 5, 3000, 70000) + "</pic:spPr>";
    const Docx docx = WithImage(InParagraph(TextRun("a") + Inline(Picture()) + TextRun("b") +
                                            Inline("<wp:docPr id='1' name='_qn_id_7_Logo'/>" + locks + Picture(more))));
    // The same content has to give the same result in the strict form of the format. That form is
    // made from a copy, which leaves the first one as it was.
    for (const Docx& form : {docx, Docx(docx).Strict()}) {
        const HostView host = Import(form);
        EXPECT_EQ(host.Text(), "a\1b\1\n");
        const auto objects = host.Objects();
        ASSERT_EQ(objects.size(), 2U);
        // Sizes are 32-bit but read here as pairs of 16-bit words, low word first, so each is
        // followed by a 0. The size counts the 26 bytes of the payload's header along with the
        // image.
        EXPECT_THAT(BytesOf(objects[0].header).ReadArray<std::uint16_t>(0, 10),
                    ElementsAre(0x8000, 0, 0, 100, 100, 1440, 720, 0, kPng.size() + 26, 0));
        EXPECT_THAT(objects[0].payload.ReadArray<std::uint16_t>(0, 10),
                    ElementsAre(0, 220, kPng.size() + 26, 0, 100, 0, 0, 0, 0, 0));
        EXPECT_EQ(objects[0].name, "");
        // The prefix that makes names unique is taken off.
        EXPECT_EQ(objects[1].name, "Logo");
        EXPECT_EQ(objects[1].header.flags, 0x300);
        EXPECT_EQ(objects[1].header.width, 3000);
        // The height of 70000 does not fit into 16 bits and is held at the largest value that
        // does.
        EXPECT_EQ(objects[1].header.height, 65535);
        for (const auto& object : objects) {
            EXPECT_EQ(TypeOf(object.payload), "png");
            EXPECT_EQ(DataOf(object.payload), kPng);
        }
    }
}

TEST(InlinePicture, TypeComesFromTheSignatureOrElseTheContentType) {
    // The four bytes that open a placeable metafile, and enough filler to pass its header of 22
    // bytes.
    const std::string placeable = "\xD7\xCD\xC6\x9A" + std::string(19, 'w');
    const struct {
        ContentKind kind;
        std::string bytes, type;
    } cases[] = {
        {ContentKind::gif, "GIF", "gif"},      {ContentKind::jpeg, "JFIF", "jpg"},
        {ContentKind::pict, "P", "pct"},       {ContentKind::tiff, "II", "tif"},
        {ContentKind::bmp, "bits", "bmp"},     {ContentKind::emf, "E", "emf"},
        {ContentKind::wmf, placeable, "wmf"},  {ContentKind::unknownImage, placeable, "wmf"},
        {ContentKind::wmf, kPng, "png"},       {ContentKind::wmf, "BM and bits", "bmp"},
        {ContentKind::textPlain, kPng, "png"}, {ContentKind::unknownImage, "???", ""},
    };
    for (const auto& [kind, bytes, type] : cases) {
        const HostView host = Import(InlinePictureOf(kind, bytes));
        EXPECT_EQ(TypeOf(host.Objects().at(0).payload), type) << ValueName(kind);
        EXPECT_EQ(DataOf(host.Objects().at(0).payload), bytes) << ValueName(kind);
    }
}

TEST(InlinePicture, BareMetafileGetsAPlaceableHeader) {
    const HostView host = Import(InlinePictureOf(ContentKind::wmf, "records"));
    const ByteView payload = host.Objects().at(0).payload;
    EXPECT_EQ(TypeOf(payload), "wmf");
    // The 22 bytes in front of the records: the two words of the signature, a zero handle, the box
    // 0, 0, 1440, 720, then 1440 units to the inch, two reserved words and the checksum. The
    // checksum is the exclusive or of the ten words before it. The two 1440s cancel out, which
    // leaves the signature and 720.
    EXPECT_THAT(payload.ReadArray<std::uint16_t>(26, 11),
                ElementsAre(0xCDD7, 0x9AC6, 0, 0, 0, 1440, 720, 1440, 0, 0, 0xCDD7 ^ 0x9AC6 ^ 720));
    EXPECT_EQ(payload.From(48).Chars(), "records");
}

// Coordinates in a metafile are signed 16-bit numbers, so a width of 40000 is held at 0x7FFF, or
// 32767. That has to happen both in the placeable header and in the records, or the two would
// disagree on the size.
TEST(InlinePicture, ABoxLargerThanAMetafileCanSayIsAsLargeAsItCan) {
    const std::string wide =
        "<w:r><w:drawing><wp:inline>" + Extent("wp:extent", 40000, 720) + Picture() + "</wp:inline></w:drawing></w:r>";
    const HostView host = Import(WithImage(InParagraph(wide)).Without("word/media/a.png"));
    const ByteView box = host.Objects().at(0).payload;
    EXPECT_THAT(box.ReadArray<std::uint16_t>(26 + 10, 2), ElementsAre(0x7FFF, 720));
    // The extent of the window, whose record gives the height before the width.
    EXPECT_THAT(box.ReadArray<std::uint16_t>(48 + 34, 2), ElementsAre(720, 0x7FFF));
}

TEST(InlinePicture, WithoutAnImageBecomesABoxOrAText) {
    // Neither the frame nor the picture gives a size here, so there is nothing to draw a box with.
    const std::string sizeless = "<w:r><w:drawing><wp:inline>" + Picture() + "</wp:inline></w:drawing></w:r>";
    const HostView host =
        Import(WithImage(InParagraph(Inline(Picture()) + Inline(Graphic(Namespace::chart, "")) + sizeless))
                   .Without("word/media/a.png"));
    const auto objects = host.Objects();
    ASSERT_EQ(objects.size(), 3U);
    for (const auto& box : {objects[0], objects[1]}) {
        EXPECT_EQ(TypeOf(box.payload), "wmf");
        ASSERT_EQ(box.payload.size(), 48U + 58U);
        // A whole metafile of 29 words, or 58 bytes. Its header gives that length and the largest
        // record, 7 words. Then come the window's origin, its extent, a rectangle as large as the
        // extent, and the record that ends the file. Each record starts with its own length in
        // words as a 32-bit number.
        EXPECT_THAT(box.payload.ReadArray<std::uint16_t>(48, 29),
                    ElementsAre(1, 9, 0x300, 29, 0, 0, 7, 0, 0, 5, 0, 0x20B, 0, 0, 5, 0, 0x20C, 720, 1440, 7, 0, 0x41B,
                                720, 1440, 0, 0, 3, 0, 0));
    }
    const ByteView text = objects[2].payload;
    EXPECT_EQ(TextOf(text), "Unknown Format");
    EXPECT_EQ(text.size(), 14U + 28U + 52U);
    // The 30 is the 14 characters and one more, at two bytes each.
    EXPECT_THAT(text.ReadArray<std::uint32_t>(24 + 14 + 2, 3), ElementsAre(1, 30, 0));
    EXPECT_EQ(text.ReadText(24 + 14 + 14, 14), u"Unknown Format");
}

TEST(InlinePicture, DamagedPartFailsTheImportUnlessItIsAMetafile) {
    constexpr std::string_view kName = "word/media/a.img";
    constexpr std::string_view kImage = "the bytes of an image";
    // `change` is given the offsets of the member's local header and central record.
    const auto import_damaged = [&](ContentKind kind,
                                    const std::function<void(Bytes&, std::size_t, std::size_t)>& change) {
        Bytes package = InlinePictureOf(kind, kImage).Build();
        const std::string_view chars = ByteView(package).Chars();
        std::size_t local = 0;
        std::size_t central = 0;
        // The name stands 30 bytes into a local header and 46 bytes into a central record, so the
        // signature at that distance before it tells which of the two was found. Other places that
        // mention the name match neither. The name has to stand at offset 46 or later, since
        // substr throws on a start past the end.
        for (std::size_t name = chars.find(kName); name != chars.npos; name = chars.find(kName, name + 1)) {
            if (chars.substr(name - 30).starts_with("PK\3\4")) local = name - 30;
            if (chars.substr(name - 46).starts_with("PK\1\2")) central = name - 46;
        }
        change(package, local, central);
        return TryImport(package);
    };
    // Changes the fourth byte of the packed data, which starts right behind the name. That holds
    // as long as the local header has no extra field.
    const auto flip_a_data_byte = [&](Bytes& package, std::size_t local, std::size_t) {
        package.at(local + 30 + kName.size() + 3) ^= 0x55;
    };
    const auto claim_size = [&](std::size_t size) {
        // The size is captured by value because the returned function outlives the call that got
        // it.
        return [&, size](Bytes& package, std::size_t local, std::size_t central) {
            // The unpacked size is patched in both records, so the claim is wrong against the data
            // and not against the other record.
            PatchRecord(package, local + 22, static_cast<std::uint32_t>(size));
            PatchRecord(package, central + 24, static_cast<std::uint32_t>(size));
        };
    };
    EXPECT_EQ(import_damaged(ContentKind::png, flip_a_data_byte).code, 4);
    EXPECT_EQ(import_damaged(ContentKind::png, claim_size(kImage.size() - 1)).code, 4);
    EXPECT_EQ(import_damaged(ContentKind::png, claim_size(kImage.size() + 1)).code, 4);
    EXPECT_EQ(import_damaged(ContentKind::png, claim_size(0x7FFFFFFF)).code, 4);
    // The same damage in a metafile gives a box in place of an error.
    EXPECT_EQ(HostView(import_damaged(ContentKind::wmf, flip_a_data_byte).document).Objects().at(0).payload.size(),
              48U + 58U);
}

// Claims that together pass what a host document can hold are no reason to answer "out of memory" while the member
// that makes them is damaged: it fails the import as it would alone, whether its packed bytes could hold the claim or
// not.
TEST(InlinePicture, DamagedPartFailsAsAloneWhateverStandsBesideIt) {
    constexpr std::string_view kName = "word/media/a.img";
    const auto claiming = [&](std::uint32_t claim, std::uint32_t junk, const std::string& runs) {
        const Bytes package = Docx(InParagraph(runs))
                                  .Related("image", RelationshipType::image, "media/a.img", ContentKind::png, kPng)
                                  .Related("other", RelationshipType::image, "media/b.img", ContentKind::png, kPng)
                                  .Build();
        // Both records get the same claim. The junk lengthens the packed data, since deflate can
        // expand about 1032 to 1 at the most and a short stream could not yield the size claimed.
        return WithMemberRecords(junk == 0 ? package : WithJunkInMember(package, kName, junk), kName,
                                 [claim](MemberRecords& r) { r.local.size = r.central.size = claim; });
    };
    const std::string picture = Inline(Picture());
    const std::string other = Inline(Picture("", "r:embed='other'"));
    // Two uses of this size add up to 2 to the power of 32, one more than a 32-bit size can hold.
    constexpr std::uint32_t kHalf = 0x80000000;
    const struct {
        const char* what;
        Bytes package;
    } cases[] = {
        {"half the limit used twice", claiming(kHalf, 0, picture + picture)},
        {"half the limit used twice, packed long enough to hold it", claiming(kHalf, kHalf / 1000, picture + picture)},
        {"the whole limit after another picture", claiming(UINT32_MAX, 0, other + picture)},
        {"the whole limit before another picture", claiming(UINT32_MAX, 0, picture + other)},
    };
    for (const auto& [what, package] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(TryImport(package).code, QN_ERROR_UNREADABLE);
    }
}

// As for any other member: room is made for a size only as the stream gives bytes, so a claim cannot cost more.
TEST(InlinePicture, AnImageLongerInTheDirectoryThanItsStreamIsDamaged) {
    const Bytes package = InlinePictureOf(ContentKind::png, kPng).Build();
    const auto import_longer = [&](bool padding_checksummed) {
        return TryImport(WithMemberRecords(package, "word/media/a.img", [&](MemberRecords& r) {
            // The size in the local header stays as it was. Six more bytes are claimed in the
            // central record alone.
            r.central.size = r.central.size + 6;
            // With this checksum, a reader that filled the gap with zeros would find it correct.
            // Without it, the checksum fits the real bytes. Neither may hide the wrong length.
            if (padding_checksummed) r.central.crc = CrcWithZeros(r.central.crc, 6);
        }));
    };
    EXPECT_EQ(import_longer(true).code, 4);
    EXPECT_EQ(import_longer(false).code, 4);
}

// Both pictures name the same external relationship. The one that uses r:link gets the address as
// its text, and the one that uses r:embed gets a box, since there is no part to embed.
TEST(InlinePicture, LinkIsPassedOnOnlyWhenItIsNamedAsOne) {
    const HostView host =
        Import(Docx(InParagraph(Inline(Picture("", "r:link='far'")) + Inline(Picture("", "r:embed='far'"))))
                   .External("far", RelationshipType::image, "http://host/a.png"));
    EXPECT_EQ(TextOf(host.Objects().at(0).payload), "http://host/a.png");
    EXPECT_EQ(TypeOf(host.Objects().at(1).payload), "wmf");
}

TEST(InlinePicture, LinkLongerThanTheHostCanCountBecomesABox) {
    const auto import_link = [](std::size_t length) {
        // The fixed start is 12 characters long, so the length asked for must be at least 12.
        // 32767 is the largest signed 16-bit number.
        const std::string target = "http://host/" + std::string(length - 12, 'a');
        return Import(Docx(InParagraph(TextRun("a") + Inline(Picture("", "r:link='far'"))))
                          .External("far", RelationshipType::image, target));
    };
    const HostView longest = import_link(32767);
    EXPECT_EQ(TextOf(longest.Objects().at(0).payload).size(), 32767U);
    const HostView too_long = import_link(32768);
    EXPECT_EQ(too_long.Text(), "a\1\n");
    const ByteView box = too_long.Objects().at(0).payload;
    EXPECT_EQ(TypeOf(box), "wmf");
    EXPECT_EQ(box.size(), 48U + 58U);
    // The box has the ordinary height and width, and the picture keeps its place in the text.
    EXPECT_THAT(box.ReadArray<std::uint16_t>(48 + 34, 2), ElementsAre(720, 1440));
}

TEST(InlinePicture, HyperlinkCoversItsCharacterAlone) {
    const std::string link = "<wp:docPr id='1'><a:hlinkClick xmlns:x='urn:x' r:id='link'/></wp:docPr>";
    // The linked picture appears once inline and once anchored, but only the inline one has a
    // character for a field to cover. The last picture has no link and must stay outside the
    // field.
    const HostView host = Import(
        WithImage(InParagraph(TextRun("a") + Inline(link + Picture()) + Anchor(link + Picture()) + Inline(Picture())))
            .External("link", RelationshipType::hyperlink, "http://host/page"));
    const auto fields = host.Fields();
    ASSERT_EQ(fields.size(), 1U);
    EXPECT_EQ(fields[0].kind, HostFieldKind::externalLink);
    EXPECT_EQ(fields[0].text, "\1");
    EXPECT_THAT(fields[0].strings, ElementsAre("http://host/page"));
}

TEST(Drawing, HiddenIgnoredAndFlatOnesLeaveNothing) {
    // A shape with a width but no height, used below both alone and within a group.
    const std::string flat = "<wps:wsp><wps:spPr>" + Xfrm(0, 0, 1440, 0) + "</wps:spPr></wps:wsp>";
    for (const std::string& content : {
             "<wp:docPr id='1' name='_qn_ignore'/>" + Picture(),
             "<wp:docPr id='1' hidden='true'/>" + Picture(),
             Picture("<pic:nvPicPr><pic:cNvPr id='1' hidden='1'/></pic:nvPicPr>"),
             Picture("<pic:spPr>" + Xfrm(0, 0, 0, 0) + "</pic:spPr>"),
             Picture("<pic:spPr>" + Xfrm(0, 0, 4294967296, 10) + "</pic:spPr>"),
             Graphic(Namespace::wps, flat),
             Graphic(Namespace::wpg, "<wpg:wgp>" + flat + "</wpg:wgp>"),
         }) {
        // Each content is tried inline and anchored together, so neither a character nor a
        // floating object may remain.
        const HostView host = ImportRuns(Inline(content) + Anchor(content));
        EXPECT_EQ(host.Text(), "") << content;
        EXPECT_TRUE(host.PositionedObjects().empty()) << content;
    }
    // The anchor itself can be hidden too. An anchored chart leaves nothing, though an inline one
    // becomes a box.
    EXPECT_TRUE(ImportRuns(Anchor(Picture(), "hidden='1'") + Anchor(Graphic(Namespace::chart, "")))
                    .PositionedObjects()
                    .empty());
}

TEST(NetControl, CarriesItsPartBeforeThePreview) {
    const std::string uri = "{85D670A6-A591-439A-A43B-84359350AC5E}";
    const std::string data = "the host's data, longer than sixteen bytes";
    const struct {
        std::string uri, attributes;
        int kind;
    } cases[] = {
        {uri, "qn19:val='chart' r:id='data'", 0x8009},
        {"{85d670a6-a591-439a-a43b-84359350ac5e}", "val='barcode' version='100' r:id='data'", 0x8010},
        {uri, "val='32784' r:id='data'", 0x8010},
        {uri, "val='1' r:id='data'", 0x8000},
        {uri, "val='chart' version='101' r:id='data'", 0x8000},
        {uri, "val='chart' r:id='image'", 0x8000},
        {uri, "val='chart' r:id='empty'", 0x8000},
        {uri.substr(1, 36), "val='chart' r:id='data'", 0x8000},
    };
    for (const auto& [ext_uri, attributes, kind] : cases) {
        SCOPED_TRACE(attributes);
        const std::string control = "<pic:nvPicPr><pic:cNvPicPr><a:extLst><a:ext uri='" + ext_uri +
                                    "'><qn19:NetControl " + attributes +
                                    "/></a:ext></a:extLst></pic:cNvPicPr></pic:nvPicPr>";
        const HostView host =
            Import(WithImage(InParagraph(Inline(Picture(control))))
                       .Related("data", RelationshipType::customXml, "../customXML/c.xml", ContentKind::textXml, "")
                       .Member("customXML/c.xml", data)
                       .Related("empty", RelationshipType::customXml, "empty.xml", ContentKind::textXml, ""));
        const InlineObject object = host.Objects().at(0);
        ASSERT_EQ(static_cast<int>(object.header.kind.Get()), kind);
        // A plain picture has no data in front of it, so there is nothing more to check.
        if (kind == 0x8000) continue;
        // Four 32-bit numbers make a header of 16 bytes, and the third is the length of the data.
        // The picture's own payload follows right behind the data.
        EXPECT_THAT(object.payload.ReadArray<std::uint32_t>(0, 4), ElementsAre(100, 16, data.size(), 0));
        EXPECT_EQ(object.payload.Sub(16, data.size()).Chars(), data);
        EXPECT_EQ(DataOf(object.payload.From(16 + data.size())), kPng);
    }
}

// The prefix has to be followed by a number without a leading zero and then an underscore. What
// comes after that is the name, even if it is empty.
TEST(Drawing, OnlyANameThatTheExportMadeUniqueIsUnwrapped) {
    const std::pair<std::string, std::string> cases[] = {
        {"_qn_id_7_Logo", "Logo"},
        {"_qn_id_12_", ""},
        {"_qn_id_ab_Logo", "_qn_id_ab_Logo"},
        {"_qn_id_12", "_qn_id_12"},
        {"_qn_id_07_Logo", "_qn_id_07_Logo"},
        {"_qn_id__Logo", "_qn_id__Logo"},
    };
    for (const auto& [name, kept] : cases) {
        const std::string properties = "<wp:docPr id='1' name='" + name + "'/>";
        const HostView host = ImportRuns(Inline(properties + Picture()) + Anchor(properties + Picture()));
        EXPECT_EQ(host.Objects().at(0).name, kept) << name;
        EXPECT_EQ(host.PositionedObjects().at(0).name, kept) << name;
    }
}

TEST(Drawing, OneLargePartUsedOftenCannotOutgrowADocument) {
    const Docx docx =
        Docx(InParagraph(Repeat(Inline(Picture()) + Anchor(Picture()), 513)))
            .Related("image", RelationshipType::image, "a.png", ContentKind::png, std::string(4 << 20, 'x'));
    EXPECT_EQ(TryImport(docx.Build()).code, 3);
}

}  // namespace
}  // namespace qn::test
