/*
 * Builds packages in memory through CFPackage and reads the bytes back, to check how targets,
 * content types and failures come out. The fixture opens the package and gives it a document part
 * before a test starts. Tests then add parts and relationships to that document part. Nothing can
 * be read back until the package has been written into the zip, so a test ends with one write.
 */
#include "export/package/package.h"

#include <gmock/gmock.h>

#include "base/zip/zip_package.h"
#include "support/written_package.h"

namespace qn::test {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

class PackageTest : public testing::Test {
protected:
    PackageTest() {
        package_.OpenPackage();
        package_.DocumentPart().CreateRootElement(Namespace::w, Element::document);
        package_.DocumentPart().Flush();
    }

    // The order matters: package_.Write() fills zip_, and only then does SaveToGlobal hold the
    // members to read back.
    WrittenPackage Write() {
        package_.Write();
        return WrittenPackage(zip_.SaveToGlobal().View());
    }

    CFPackagePart& AddData(std::u16string name, ContentKind kind) {
        CFPackagePart& part = package_.AddPart(std::move(name), kind);
        part.SetData(BytesOfElements(std::string_view("<data/>")));
        return part;
    }

    CFRelationships& Relationships() { return package_.DocumentPart().Relationships(); }

    // Declared before package_, which is bound to it, so the zip is built first and destroyed
    // last.
    ZipPackage zip_;
    CFPackage package_{zip_};
};

TEST_F(PackageTest, TargetsAreRelativeOnlyBelowTheSourcesFolder) {
    const CFPartName& picture = AddData(u"/word/media/a b.png", ContentKind::png).Name();
    // The second round adds the same id and target again; the list below still holds rId123456
    // once. Ids are padded to five digits, so 42 becomes rId00042 while 123456 keeps its six.
    for (int use = 0; use < 2; ++use) Relationships().Add(RelationshipType::image, picture, RelationshipId{123456});
    Relationships().Add(RelationshipType::customXml, AddData(u"/customXML/chart.xml", ContentKind::textXml).Name(),
                        RelationshipId{42});

    const WrittenPackage written = Write();
    const Markup list = written.Xml("word/_rels/document.xml.rels");
    EXPECT_THAT(list.Values("Relationship", "Id"), ElementsAre("rId123456", "rId00042"));
    EXPECT_THAT(list.Values("Relationship", "Target"), ElementsAre("media/a%20b.png", "/customXML/chart.xml"));
    EXPECT_EQ(written.Raw("word/media/a b.png"), "<data/>");

    const Markup types = written.Xml("[Content_Types].xml");
    EXPECT_THAT(types.All("Default"), SizeIs(12));
    // The picture has no Override because a Default covers its extension.
    EXPECT_THAT(types.Values("Override", "PartName"), ElementsAre("/word/document.xml", "/customXML/chart.xml"));
}

TEST_F(PackageTest, OnlyADrivePathGetsAScheme) {
    for (const char16_t* location : {u"C:\\my docs\\a.png", u"logo.png", u"\\\\server\\a.png", u"http://host/a.png"})
        Relationships().AddExternal(RelationshipType::image, location, package_.NextRelationshipId());
    const Markup list = Write().Xml("word/_rels/document.xml.rels");
    EXPECT_THAT(list.Values("Relationship", "Target"),
                ElementsAre("file:///C:\\my%20docs\\a.png", "logo.png", "\\\\server\\a.png", "http://host/a.png"));
    EXPECT_THAT(list.Values("Relationship", "TargetMode"), testing::Each("External"));
}

TEST_F(PackageTest, APartWithoutContentFailsTheWrite) {
    package_.AddPart(u"/word/media/a.png", ContentKind::png);
    EXPECT_THROW(package_.Write(), CFError);
}

TEST_F(PackageTest, AMemberThatCannotBeAddedFailsTheWrite) {
    // This part takes the name under which the document part's own relationships are written, and
    // the Add ensures there are some to write, so two members claim one name.
    Relationships().Add(RelationshipType::image, AddData(u"/word/_rels/document.xml.rels", ContentKind::xml).Name(),
                        package_.NextRelationshipId());
    EXPECT_THROW(package_.Write(), CFError);
}

}  // namespace
}  // namespace qn::test
