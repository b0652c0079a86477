#include "base/xml/repeatable_xml.h"

#include <gtest/gtest.h>

#include <string>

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

TEST(RepeatableXml, GivesTheEventsOfAParseEachTime) {
    std::string too_many_names = "<r xmlns='" + std::string(1000, 'u') + "'>";
    for (int i = 0; i < 100; ++i) too_many_names += "<e" + std::to_string(i) + "/>";

    for (const std::string& xml : {
             std::string("<a xmlns='u' xmlns:p='v' x='' p:x='&lt;'>one &amp; two<p:b xmlns=''><a/></p:b>\n</a>"),
             std::string("<r xmlns:p='u'><p:one_long_common_ending/><p:two_long_common_ending/></r>"),
             too_many_names + "</r>",
         }) {
        EventLog parsed;
        ReadXml(BytesOfElements(xml), parsed);
        RepeatableXml document(Bytes(xml.begin(), xml.end()));
        for (int reading = 0; reading < 2; ++reading) {
            EventLog repeated;
            ReadXml(document, repeated);
            EXPECT_EQ(repeated.text, parsed.text);
        }
    }
}

}  // namespace
}  // namespace qn
