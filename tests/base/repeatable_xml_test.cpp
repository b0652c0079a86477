#include "base/xml/repeatable_xml.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace qn {
namespace {

struct EventLog final : XmlEvents {
    void OnNamespaceStart(std::string_view prefix, std::string_view uri) override {
        text.append("{").append(prefix).append("=").append(uri);
    }
    void OnNamespaceEnd(std::string_view prefix) override { text.append("}").append(prefix); }
    void OnElementStart(RawXmlName name, XmlAttributes attributes) override {
        text.append("<").append(name.Text());
        for (; !attributes.Empty(); attributes.PopFront()) {
            text.append(" ").append(attributes.FrontName().Text()).append("=").append(attributes.FrontValue());
        }
    }
    void OnElementEnd() override { text.append(">"); }
    void OnText(std::string_view piece) override { text.append("'").append(piece); }

    std::string text;
};

// Two readings that may replay a recording, then the last one, which uses the document up.
void ExpectEachReadingToGiveTheEventsOfAParse(const std::string& xml) {
    EventLog parsed;
    ReadXml(BytesOfElements(xml), parsed);
    RepeatableXml document(Bytes(xml.begin(), xml.end()));
    for (int reading = 0; reading < 2; ++reading) {
        EventLog repeated;
        ReadXml(document, repeated);
        EXPECT_EQ(repeated.text, parsed.text);
    }
    EventLog last;
    ReadXml(std::move(document), last);
    EXPECT_EQ(last.text, parsed.text);
}

TEST(RepeatableXml, GivesTheEventsOfAParseEachTime) {
    std::string too_many_names = "<r xmlns='" + std::string(1000, 'u') + "'>";
    for (int i = 0; i < 100; ++i) too_many_names += "<e" + std::to_string(i) + "/>";

    for (const std::string& xml : {
             std::string("<a xmlns='u' xmlns:p='v' x='' p:x='&lt;'>one &amp; two<p:b xmlns=''><a/></p:b>\n</a>"),
             std::string("<r xmlns:p='u'><p:one_long_common_ending/><p:two_long_common_ending/></r>"),
             too_many_names + "</r>",
         }) {
        ExpectEachReadingToGiveTheEventsOfAParse(xml);
    }
}

// A recording of a few megabytes is kept in pieces, which the last reading gives back as it passes them. A text may be
// larger than a piece.
TEST(RepeatableXml, ReadsTheSameAcrossThePiecesOfALargeRecording) {
    // Names are recorded once, so the recording is smaller than the document, as it must be to be kept.
    std::string xml = "<r xmlns='u' xmlns:p='v'>";
    for (int i = 0; i < 30000; ++i) {
        xml += "<element_of_a_long_name";
        for (int k = 0; k < 8; ++k) xml += " p:attribute_" + std::to_string(k) + "='" + std::to_string(i % 10) + "'";
        xml += "/>";
    }
    xml += "<long>" + std::string(std::size_t{3} * 1024 * 1024, 'y') + "</long><p:last/></r>";
    ASSERT_GT(xml.size(), std::size_t{5} * 1024 * 1024);
    ExpectEachReadingToGiveTheEventsOfAParse(xml);
}

}  // namespace
}  // namespace qn
