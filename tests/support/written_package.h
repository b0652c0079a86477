#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/bytes.h"
#include "qn_dox/filter.h"

namespace qn::test {

class Docx;

// A piece of written XML. Names are given with the prefixes that the export uses. It compares and prints as its text.
//
//     EXPECT_EQ(package.Body().First("w:pPr").Content(), R"(<w:jc w:val="left"/>)");
//     EXPECT_THAT(package.Body().Values("w:numId"), ElementsAre("1", "2"));
class Markup : public std::string {
public:
    using std::string::string;
    explicit Markup(std::string text) : std::string(std::move(text)) {}

    // Every element of that name at any depth, in the order of their start tags.
    std::vector<Markup> All(std::string_view element) const;
    // Empty when there is none.
    Markup First(std::string_view element) const;
    // The attribute of each such element; empty where it is absent.
    std::vector<std::string> Values(std::string_view element, std::string_view attribute = "w:val") const;

    // Of the first element: what stands between its tags, and one of its attributes. Both stay escaped.
    Markup Content() const;
    std::string Attr(std::string_view attribute) const;

    // The names of the elements at the top level.
    std::vector<std::string> Names() const;

    // The content of all w:t, joined; and that for each w:p.
    std::string Text() const;
    std::vector<std::string> Paragraphs() const;
};

inline void PrintTo(const Markup& markup, std::ostream* out) {
    *out << static_cast<const std::string&>(markup);
}

// What an export wrote. Opening one throws, which fails the test, when a member is damaged or its XML ill-formed.
class WrittenPackage {
public:
    explicit WrittenPackage(ByteView archive);

    // In the order of the archive.
    const std::vector<std::string>& Members() const { return names_; }
    bool Has(const std::string& member) const { return members_.contains(member); }
    const std::string& Raw(const std::string& member) const { return members_.at(member); }

    // The content of the member's root element, without indentation.
    Markup Xml(const std::string& member) const;
    // The content of w:body.
    Markup Body() const { return Xml("word/document.xml").First("w:body").Content(); }

    // The Target of a relationship of a part in word/; empty when it has none of that id.
    std::string Target(std::string_view id, const std::string& source = "document.xml") const;

private:
    std::vector<std::string> names_;
    std::map<std::string, std::string> members_;
};

struct ExportResult {
    std::uint16_t code = 0;
    Bytes package;
};

// Calls QN_Export. Fails the test when the out cells do not agree with the code, or the input is changed or locked.
ExportResult TryExport(ByteView document, const HostParamRecord* params = nullptr);

// Each throws when a step does not succeed.
Bytes ExportBytes(ByteView document, const HostParamRecord* params = nullptr);
WrittenPackage Export(ByteView document, const HostParamRecord* params = nullptr);
WrittenPackage RoundTrip(const Docx& docx, std::uint32_t host_flags = 0);

// Takes the document there and back twice, and names the first member and line that the second trip writes otherwise
// than the first, with both versions of the line; empty when the two packages are the same bytes.
//
//     EXPECT_EQ(SecondTripChange(Docx(body)), "");
std::string SecondTripChange(const Docx& docx, std::uint32_t host_flags = 0);

}  // namespace qn::test
