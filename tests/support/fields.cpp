/*
 * Builds WordprocessingML markup for fields, bookmarks and content controls, and prints an
 * imported story as text with its host fields in braces. The builders return strings that nest:
 * FldChar and InstrText each make one run, and ComplexField and FormField join such runs in field
 * order. Arguments go in unescaped, so they must already be valid at that place in the XML.
 */
#include "support/fields.h"

#include <algorithm>

#include "base/text.h"
#include "support/host_document.h"

namespace qn::test {
namespace {

std::string Describe(const BagItem& field) {
    std::string data = ToUtf8(field.Text().starts_with(u"SDT") ? field.Text() : field.data);
    // The terminators at the end are cut before the other NULs are replaced: a, NUL, b, NUL, NUL
    // becomes a~b. Data of NULs alone becomes empty, since npos + 1 is 0.
    data.erase(data.find_last_not_of('\0') + 1);
    std::ranges::replace(data, '\0', '~');
    switch (field.kind) {
    case HostFieldKind::externalLink: return "link " + data;
    case HostFieldKind::anchorLink: return "anchor " + data;
    case HostFieldKind::bookmark: return "bookmark " + data;
    case HostFieldKind::pageNumber: return "page";
    case HostFieldKind::pageCount: return "pages";
    default: return data;
    }
}

}  // namespace

std::string FldChar(std::string_view type, std::string_view content) {
    return std::string("<w:r><w:fldChar w:fldCharType='").append(type).append("'>").append(content) +
           "</w:fldChar></w:r>";
}

std::string InstrText(std::string_view instruction) {
    return std::string("<w:r><w:instrText>").append(instruction) + "</w:instrText></w:r>";
}

std::string ComplexField(std::string_view instruction, std::string_view result) {
    return FldChar("begin") + InstrText(instruction) + FldChar("separate").append(result) + FldChar("end");
}

std::string FormField(std::string_view keyword, std::string_view settings) {
    return FldChar("begin", std::string("<w:ffData>").append(settings) + "</w:ffData>") + InstrText(keyword) +
           FldChar("end");
}

// The shared id pairs the two elements. Nothing stands between them, so the bookmark covers no
// text.
std::string Bookmark(int id, std::string_view name) {
    const std::string id_attribute = " w:id='" + std::to_string(id) + "'";
    return "<w:bookmarkStart" + id_attribute + " w:name='" + std::string(name) + "'/><w:bookmarkEnd" + id_attribute +
           "/>";
}

std::string Sdt(std::string_view tag, std::string_view content, std::string_view properties) {
    return std::string("<w:sdt><w:sdtPr><w:tag w:val='").append(tag).append("'/>").append(properties) +
           std::string("</w:sdtPr><w:sdtContent>").append(content) + "</w:sdtContent></w:sdt>";
}

std::string InParagraph(std::string_view content) {
    return std::string("<w:p>").append(content) + "</w:p>";
}

// Neighbouring runs with the same bag_id share one pair of braces, and 0 means no field. Runs a
// (0), b (1), c (1), d (0) with link data x give a{link x|bc}d.
std::string TextWithFields(const StoryView& story) {
    std::string text;
    std::uint16_t open = 0;
    for (const RunInfo& run : story.Runs()) {
        if (run.bag_id != open) {
            if (open != 0) text += '}';
            open = run.bag_id;
            if (open != 0) text += '{' + Describe(run.field) + '|';
        }
        text += run.text;
    }
    // A field that lasts to the end of the story has no later run to close it.
    return open != 0 ? text + '}' : text;
}

}  // namespace qn::test
