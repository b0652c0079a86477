/*
 * Runs a document through QN_Export, unpacks the resulting archive and lets tests query its XML.
 * TryExport checks the call itself and copies the package out; ExportBytes and Export build on it
 * and throw on failure. WrittenPackage reads all members once, and its Xml method returns Markup,
 * which searches by scanning the text for tags instead of building a tree. SecondTripChange
 * repeats import and export to see whether the output is stable.
 */
#include "support/written_package.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "base/global_mem.h"
#include "base/xml/reader.h"
#include "base/zip/records.h"
#include "base/zip/zip_package.h"
#include "support/docx.h"

namespace qn::test {
namespace {

constexpr auto kNotFound = std::string_view::npos;

// The export escapes every '<' and '>' that is not part of a tag, so tags can be found by those alone.
std::string_view NameAt(std::string_view xml, std::size_t tag) {
    // For a closing tag the slash ends the name at once, so it comes out empty and matches no
    // element.
    return xml.substr(tag + 1, xml.find_first_of(" />", tag) - tag - 1);
}

// Expects a start tag at `start` in well-formed XML. Depth counts tags whatever their names:
// <a><b/></a> goes 1, 1, 0 and ends at the last tag, while a self-closed element stays at 0 and
// ends with its own tag.
std::string_view ElementAt(std::string_view xml, std::size_t start) {
    int depth = 0;
    for (std::size_t tag = start;; tag = xml.find('<', tag + 1)) {
        const std::size_t end = xml.find('>', tag);
        if (xml.at(tag + 1) == '/') {
            --depth;
        } else if (xml.at(end - 1) != '/') {
            ++depth;
        }
        if (depth == 0) return xml.substr(start, end + 1 - start);
    }
}

// Drops each newline together with the tabs that follow it; spaces stay, since they may belong to
// the text.
std::string WithoutIndentation(std::string_view xml) {
    std::string compact;
    for (std::size_t i = 0; i < xml.size(); ++i) {
        if (xml[i] == '\n') i = xml.find_first_not_of('\t', i + 1);
        compact += xml.at(i);
    }
    return compact;
}

// Only the parsing matters here, so the events are ignored.
void CheckWellFormed(ByteView xml) {
    struct Ignore final : XmlEvents {
        void OnElementStart(RawXmlName, XmlAttributes) override {}
        void OnElementEnd() override {}
    } events;
    ReadXml(xml, events);
}

// Takes the end record from the last bytes, so the archive must have no comment. Each name is
// expected to be followed directly by the next central record, with no extra field or entry
// comment between them.
std::vector<std::string> MemberNames(ByteView archive) {
    const auto end = archive.Read<zip::EndRecord>(archive.size() - sizeof(zip::EndRecord));
    ByteReader directory(archive.From(end.directory_offset));
    std::vector<std::string> names;
    while (names.size() < end.entries)
        names.emplace_back(directory.Take(directory.Read<zip::CentralRecord>().info.name_length).Chars());
    return names;
}

}  // namespace

std::vector<Markup> Markup::All(std::string_view element) const {
    std::vector<Markup> found;
    // The search resumes just past the tag, not past the element, so a table within a table is
    // found as well, and its text is also part of the outer result.
    for (std::size_t tag = find('<'); tag != kNotFound; tag = find('<', tag + 1)) {
        if (NameAt(*this, tag) == element) found.emplace_back(ElementAt(*this, tag));
    }
    return found;
}

Markup Markup::First(std::string_view element) const {
    const std::vector<Markup> found = All(element);
    return found.empty() ? Markup() : found.front();
}

std::vector<std::string> Markup::Values(std::string_view element, std::string_view attribute) const {
    std::vector<std::string> values;
    for (const Markup& found : All(element)) values.push_back(found.Attr(attribute));
    return values;
}

Markup Markup::Content() const {
    if (empty()) return {};
    const std::string_view element = ElementAt(*this, find('<'));
    const std::size_t start = element.find('>') + 1;
    // A self-closed element ends with its first '>', so it has no content. For <w:p><w:r/></w:p>
    // the content starts at 5 and the last '<' is at 11, which leaves <w:r/>.
    return start == element.size() ? Markup() : Markup(element.substr(start, element.rfind('<') - start));
}

std::string Markup::Attr(std::string_view attribute) const {
    // The leading space keeps a name from matching the tail of a longer one.
    const std::string key = " " + std::string(attribute) + "=\"";
    const std::size_t at = find(key);
    // Rejects a match in a later tag, and also no match at all, since npos is the largest value.
    if (at >= find('>')) return {};
    const std::size_t start = at + key.size();
    return substr(start, find('"', start) - start);
}

std::vector<std::string> Markup::Names() const {
    std::vector<std::string> names;
    // Steps over the whole element, so its children are not listed.
    for (std::size_t tag = find('<'); tag != kNotFound; tag = find('<', tag + ElementAt(*this, tag).size()))
        names.emplace_back(NameAt(*this, tag));
    return names;
}

std::string Markup::Text() const {
    std::string text;
    for (const Markup& piece : All("w:t")) text += piece.Content();
    return text;
}

std::vector<std::string> Markup::Paragraphs() const {
    std::vector<std::string> texts;
    // A paragraph inside another, as in a text box, gets its own entry and also adds its text to
    // the outer one.
    for (const Markup& paragraph : All("w:p")) texts.push_back(paragraph.Text());
    return texts;
}

WrittenPackage::WrittenPackage(ByteView archive) : names_(MemberNames(archive)) {
    ZipPackage zip;
    if (!zip.Open(archive)) throw std::runtime_error("the export wrote no archive");
    for (const std::string& name : names_) {
        const Bytes data = zip.GetPart(name)->GetDataArray().value();
        // Members under customXML/ are stored without the XML check, so ill-formed content there
        // does not throw.
        const bool is_copied = name.starts_with("customXML/");
        if (!is_copied && (name.ends_with(".xml") || name.ends_with(".rels"))) CheckWellFormed(data);
        members_[name] = ByteView(data).Chars();
    }
}

Markup WrittenPackage::Xml(const std::string& member) const {
    const std::string_view xml = Raw(member);
    // The member must begin with an XML declaration, which is cut off first so that the root
    // element leads and Content can unwrap it. An unknown member throws in Raw.
    return Markup(WithoutIndentation(xml.substr(xml.find("?>") + 2))).Content();
}

std::string WrittenPackage::Target(std::string_view id, const std::string& source) const {
    // "document.xml" leads to word/_rels/document.xml.rels. A source without such a member throws,
    // unlike an unknown id.
    for (const Markup& relationship : Xml("word/_rels/" + source + ".rels").All("Relationship")) {
        if (relationship.Attr("Id") == id) return relationship.Attr("Target");
    }
    return {};
}

ExportResult TryExport(ByteView document, const HostParamRecord* params) {
    CGlobalMem input = CGlobalMem::CopyOf(document);
    // Counted before the call, so that a lock left behind by the export shows up as a difference.
    const auto locks = platform::GlobalLockCount(input.Handle());
    QN_GlobalHandle package = nullptr;
    std::uint32_t size = 0;
    ExportResult result{.code = QN_Export(input.Handle(), QN_NO_FILE, &package, params, &size)};
    EXPECT_EQ(platform::GlobalLockCount(input.Handle()), locks);
    EXPECT_TRUE(document.empty() || std::ranges::equal(input.View(), document));
    EXPECT_EQ(package != nullptr, result.code == QN_OK);
    EXPECT_EQ(size, platform::GlobalBlockSize(package));

    if (package) {
        // The bytes are copied before the block is freed, so the result does not depend on global
        // memory.
        AppendBytes(result.package, CGlobalMem::Borrow(package).View());
        platform::FreeGlobal(package);
    }
    return result;
}

Bytes ExportBytes(ByteView document, const HostParamRecord* params) {
    ExportResult result = TryExport(document, params);
    if (result.code != QN_OK) throw std::runtime_error("the export failed with " + std::to_string(result.code));
    // A member of a local variable is not moved implicitly, so without the move the whole package
    // would be copied.
    return std::move(result.package);
}

WrittenPackage Export(ByteView document, const HostParamRecord* params) {
    return WrittenPackage(ExportBytes(document, params));
}

WrittenPackage RoundTrip(const Docx& docx, std::uint32_t host_flags) {
    // The flags affect the import only; the export runs without host parameters.
    return Export(ImportBytes(docx, host_flags));
}

namespace {

std::string FirstChangedLine(std::string_view before, std::string_view after) {
    std::size_t line = 1;
    for (;;) {
        const std::size_t before_end = std::min(before.find('\n'), before.size());
        const std::size_t after_end = std::min(after.find('\n'), after.size());
        if (before.substr(0, before_end) != after.substr(0, after_end)) {
            return "line " + std::to_string(line) + ": '" + std::string(before.substr(0, before_end)) + "' becomes '" +
                   std::string(after.substr(0, after_end)) + "'";
        }
        if (before_end == before.size() || after_end == after.size()) return "its length";
        before.remove_prefix(before_end + 1);
        after.remove_prefix(after_end + 1);
        ++line;
    }
}

}  // namespace

std::string SecondTripChange(const Docx& docx, std::uint32_t host_flags) {
    HostParamRecord params = HostParams(host_flags);
    const Bytes first = ExportBytes(ImportBytes(docx, &params));
    // Built anew so that the second import starts from the same parameters as the first, whatever
    // the first left in the record.
    params = HostParams(host_flags);
    // A failure here is returned as a finding, whereas a failure in the first trip throws.
    ImportResult again = TryImport(first, &params);
    if (again.code != QN_OK) return "the second import failed with " + std::to_string(again.code);
    const Bytes second = ExportBytes(again.document);
    if (first == second) return {};

    const WrittenPackage before(first);
    const WrittenPackage after(second);
    if (before.Members() != after.Members()) return "the members";
    for (const std::string& member : before.Members()) {
        if (before.Raw(member) != after.Raw(member))
            return member + " " + FirstChangedLine(before.Raw(member), after.Raw(member));
    }
    // Names, order and contents all agree, so the difference lies in how the archive stores them.
    return "the archive's own bytes";
}

}  // namespace qn::test
