/*
 * Builds one document that touches many features at once, and reduces packages to a form in which
 * they can be compared. Body refers to its header, link, pictures and object by relationship ids,
 * which RichPackage must register under the same names. The styles, numbering and theme refer to
 * each other in the same way, so an id changed in one place has to change in the others.
 */
#include "support/rich_document.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/vocabulary/names.h"
#include "support/docx.h"
#include "support/fields.h"
#include "support/ole.h"
#include "support/written_package.h"

namespace qn::test {
namespace {

// One white pixel.
constexpr std::uint8_t kPixelPng[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00,
    0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x37, 0x6E, 0xF9, 0x24, 0x00,
    0x00, 0x00, 0x0A, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x68, 0x00, 0x00, 0x00, 0x82, 0x00, 0x81,
    0x77, 0xCD, 0x72, 0xB6, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// The colour phClr stands for whatever colour the referring shape gives. The text box asks for
// fill 1 with accent1, so it comes out as 4472C4.
constexpr std::string_view kTheme = R"(<a:themeElements>
    <a:clrScheme><a:accent1><a:srgbClr val="4472C4"/></a:accent1></a:clrScheme>
    <a:fontScheme><a:minorFont><a:latin typeface="Body Face"/></a:minorFont></a:fontScheme>
    <a:fmtScheme><a:fillStyleLst><a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:fillStyleLst></a:fmtScheme>
    </a:themeElements>)";

// The default font is named through the theme and resolves to "Body Face". The Item style carries
// the list itself, so a paragraph in that style is numbered without a w:numPr of its own.
constexpr std::string_view kStyles = R"(
    <w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:asciiTheme="minorHAnsi"/><w:lang w:val="de-DE" w:bidi="ur-PK"/>
    </w:rPr></w:rPrDefault></w:docDefaults>
    <w:style w:type="paragraph" w:styleId="Normal" w:default="1"><w:name w:val="Normal"/></w:style>
    <w:style w:type="paragraph" w:styleId="Item"><w:name w:val="Numbered item"/><w:basedOn w:val="Normal"/>
    <w:pPr><w:numPr><w:numId w:val="1"/></w:numPr><w:tabs><w:tab w:val="right" w:pos="4000"/></w:tabs></w:pPr></w:style>
    <w:style w:type="table" w:styleId="Grid"><w:name w:val="Plain grid"/>
    <w:tblStylePr w:type="firstRow"><w:rPr><w:b/></w:rPr></w:tblStylePr></w:style>)";

// The numId 1 is the one the Item style names.
constexpr std::string_view kNumbering = R"(
    <w:abstractNum w:abstractNumId="0"><w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="decimal"/>
    <w:lvlText w:val="%1."/></w:lvl></w:abstractNum><w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num>)";

// ShapeID must equal the id of the v:shape, which ties the object to its preview picture. The two
// relationships differ: "image" is the picture, "object" the embedded storage.
constexpr std::string_view kEmbeddedObject = R"(<w:r><w:object>
    <v:shape id="sheet" style="width:72pt;height:36pt"><v:imagedata r:id="image"/></v:shape>
    <o:OLEObject Type="Embed" DrawAspect="Content" ShapeID="sheet" r:id="object"/></w:object></w:r>)";

// `placement` goes into both the opening and the closing tag, so it must be a bare element name
// without attributes.
std::string Drawing(const std::string& placement, Namespace kind, const std::string& content) {
    return "<w:r><w:drawing><" + placement + R"(><wp:extent cx="914400" cy="457200"/>)" +
           R"(<wp:docPr id="1" name="A drawing"/><a:graphic><a:graphicData uri=")" + std::string(UriOf(kind)) + "\">" +
           content + "</a:graphicData></a:graphic></" + placement + "></w:drawing></w:r>";
}

// `reference` is a whole attribute: r:embed for a picture in the package, r:link for one outside
// it.
std::string Picture(const std::string& placement, const std::string& reference) {
    return Drawing(placement, Namespace::pic,
                   "<pic:pic><pic:blipFill><a:blip " + reference + "/></pic:blipFill></pic:pic>");
}

std::string TextBox(const std::string& content) {
    return Drawing("wp:anchor", Namespace::wps,
                   R"(<wps:wsp><wps:cNvSpPr txBox="1"/><wps:style><a:fillRef idx="1"><a:schemeClr val="accent1"/>)"
                   "</a:fillRef></wps:style><wps:txbx><w:txbxContent>" +
                       content + "</w:txbxContent></wps:txbx></wps:wsp>");
}

std::string OneCellTable(const std::string& content) {
    return R"(<w:tbl><w:tblPr><w:tblStyle w:val="Grid"/></w:tblPr><w:tblGrid><w:gridCol w:w="3000"/></w:tblGrid>)"
           "<w:tr><w:tc>" +
           content + "</w:tc></w:tr></w:tbl>";
}

std::string Body() {
    // The theme colour takes precedence over the plain value beside it, so this run needs the
    // theme to get its colour.
    const std::string text = TextRun("اردو", "<w:rtl/>") +
                             TextRun("colour", R"(<w:color w:val="0" w:themeColor="accent1"/>)") +
                             R"(<w:r><w:sym w:font="Greek Face" w:char="00E1"/></w:r>)";
    const std::string fields = Bookmark(1, "a_place_to_go") + ComplexField(R"(DATE \@ "d.M.yyyy")", TextRun("today")) +
                               R"(<w:hyperlink r:id="link">)" + TextRun("link") + "</w:hyperlink>" +
                               FormField("FORMDROPDOWN", R"(<w:ddList><w:listEntry w:val="choice"/></w:ddList>)") +
                               Sdt("a tag", TextRun("control"), "<w:text/>");
    const std::string objects = Picture("wp:inline", R"(r:embed="image")") + std::string(kEmbeddedObject) +
                                Picture("wp:anchor", R"(r:link="linked")") + TextBox(Paragraph("boxed"));
    // The inner table is followed by a paragraph because a cell has to end with one. The section
    // properties come last, as the body's schema demands.
    return Paragraph("item", R"(<w:pStyle w:val="Item"/>)") + InParagraph(text + fields) +
           OneCellTable(OneCellTable(Paragraph("inner")) + Paragraph("outer")) + InParagraph(objects) +
           R"(<w:sectPr><w:headerReference w:type="default" r:id="header"/></w:sectPr>)";
}

}  // namespace

Bytes RichPackage() {
    // The storage is passed on as a view of its characters, so it needs a name that lives until
    // Build has run.
    const Bytes storage = CompoundFileWith({ClassStream("Sheet.1")});
    return Docx(Body())
        .CoreProperties("<dc:title>A little of everything</dc:title>")
        .Theme(kTheme)
        .FontTable(R"(<w:font w:name="Greek Face"><w:charset w:val="A1"/></w:font>)")
        .Settings(R"(<w:defaultTabStop w:val="708"/>)")
        .Styles(kStyles)
        .Numbering(kNumbering)
        .Header("header", InParagraph(ComplexField("PAGE", TextRun("1"))))
        .External("link", RelationshipType::hyperlink, "http://example.org/page")
        .External("linked", RelationshipType::image, "pictures/café.png")
        .Related("image", RelationshipType::image, "media/a.png", ContentKind::png, BytesOf(kPixelPng).Chars())
        .Related("object", RelationshipType::oleObject, "embeddings/a.bin", ContentKind::oleObject,
                 ByteView(storage).Chars())
        .Build();
}

HostParamRecord RichHostParams() {
    HostParamRecord params = HostParams(QN_HOST_HYPERLINK_FIELDS | QN_HOST_FIELDS);
    params.location = u"C:\\documents\\";
    return params;
}

// Replaces relationship ids by their position among the ids of the package, so that two packages
// that differ just in how they name them give equal maps. The relationships must come in the same
// order in both.
std::map<std::string, std::string> MembersWithoutIds(ByteView package) {
    const WrittenPackage written(package);
    std::map<std::string, std::string> members;
    std::vector<std::string> ids;
    for (const std::string& name : written.Members()) {
        members[name] = written.Raw(name);
        if (!name.ends_with(".rels")) continue;
        // The quotes are part of the search text, so that "rId1" is not found inside "rId10".
        for (const std::string& id : written.Xml(name).Values("Relationship", "Id")) ids.push_back('"' + id + '"');
    }
    // This needs a second pass, because a member may come before the .rels file that lists its
    // ids.
    for (auto& [name, text] : members) {
        // Ids can repeat across .rels files. If "rId1" is both number 0 and number 3, the first
        // round turns every occurrence into 0 and the later one finds nothing.
        for (std::size_t i = 0; i < ids.size(); ++i) {
            // The search may resume at the same place: the replacement is bare digits, which
            // cannot match a text that starts with a quote. With index 2, Id="rId7" becomes Id=2,
            // fit for comparing but no longer for parsing.
            for (std::size_t at = 0; (at = text.find(ids[i], at)) != text.npos;) {
                text.replace(at, ids[i].size(), std::to_string(i));
            }
        }
    }
    return members;
}

}  // namespace qn::test
