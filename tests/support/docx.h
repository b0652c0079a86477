#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "base/vocabulary/package_types.h"
#include "qn_dox/filter.h"

namespace qn::test {

// The declarations of w, r, wp, a, pic, mc, wps, wpg, w14, w15, v, o, w10 and qn19, each with a leading blank.
std::string NamespaceDeclarations();

// <w:r><w:t>text</w:t></w:r>, with a w:rPr around `properties` when there are any.
std::string TextRun(std::string_view text, std::string_view properties = "");

// A w:p with one run of `text` (none when it is empty), and a w:pPr around `properties` when there are any.
std::string Paragraph(std::string_view text, std::string_view properties = "");

// `text` `count` times over.
std::string Repeat(std::string_view text, std::size_t count);

// A package in the making. Every root element has NamespaceDeclarations().
//
//     Docx(Paragraph("Hi", R"(<w:pStyle w:val="A"/>)")).Styles("<w:style ...>").Build()
class Docx {
public:
    // `body` is the content of w:body.
    explicit Docx(std::string_view body = "<w:p/>");

    // Each takes the content of the part's root element, and adds the part with its content type and relationship.
    Docx& Document(std::string_view content);
    Docx& Styles(std::string_view content);
    Docx& Numbering(std::string_view content);
    Docx& Settings(std::string_view content);
    Docx& FontTable(std::string_view content);
    Docx& Theme(std::string_view content);
    Docx& CoreProperties(std::string_view content);  // with the prefix dc
    Docx& AppProperties(std::string_view content);   // without a prefix
    // The part is word/<id>.xml.
    Docx& Header(std::string_view id, std::string_view content);
    Docx& Footer(std::string_view id, std::string_view content);

    // Any other part, at a `target` relative to word/. `source` is the file name of the part that refers to it.
    Docx& Related(std::string_view id, RelationshipType type, std::string_view target, ContentKind kind,
                  std::string_view bytes, std::string_view source = "document.xml");
    Docx& External(std::string_view id, RelationshipType type, std::string_view target,
                   std::string_view source = "document.xml");

    // Sets or removes a member as it is, whatever the calls above would make of that name.
    Docx& Member(std::string_view name, std::string_view bytes);
    Docx& Without(std::string_view name);

    // Turns every namespace and relationship type that has a Strict twin into it.
    Docx& Strict();

    Bytes Build() const;

private:
    Docx& WordPart(std::string_view root, RelationshipType type, ContentKind kind, std::string_view id,
                   std::string_view content);
    void AddPart(const std::string& name, ContentKind kind, std::string_view bytes);
    void AddRelationship(const std::string& part, std::string_view id, RelationshipType type, std::string_view target,
                         std::string_view more = "");

    std::map<std::string, std::string> parts_;
    std::map<std::string, ContentKind> kinds_;
    std::map<std::string, std::string> relationships_;  // the content of each relationships part
    std::map<std::string, std::optional<std::string>> forced_members_;
    bool strict_ = false;
};

// A record of version 1800 with these flags.
HostParamRecord HostParams(std::uint32_t flags = 0);

struct ImportResult {
    std::uint16_t code = 0;
    Bytes document;
};

// Calls QN_Import. Fails the test when the cell does not agree with the code, or the input stays locked.
ImportResult TryImport(ByteView package, HostParamRecord* params = nullptr);

// The host document. Throws, which fails the test, when the import does not succeed.
Bytes ImportBytes(const Docx& docx, HostParamRecord* params = nullptr);
Bytes ImportBytes(const Docx& docx, std::uint32_t host_flags);

}  // namespace qn::test
