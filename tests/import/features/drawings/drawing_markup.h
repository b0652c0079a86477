#pragma once

#include <gmock/gmock.h>

#include <array>
#include <cstdint>
#include <string>

#include "base/units.h"
#include "base/vocabulary/names.h"
#include "support/host_document.h"

// Drawings in a line of markup. Lengths are given in twips.

namespace qn::test {

inline const std::string kPng = "\x89PNG\r\n\x1A\n and its pixels";

inline std::string Emu(std::int64_t twips) {
    return std::to_string(twips * kEmuPerTwip);
}

inline std::string Extent(std::string_view element, std::int64_t width, std::int64_t height) {
    return "<" + std::string(element) + " cx='" + Emu(width) + "' cy='" + Emu(height) + "'/>";
}

inline std::string Offset(std::string_view element, std::int64_t x, std::int64_t y) {
    return "<" + std::string(element) + " x='" + Emu(x) + "' y='" + Emu(y) + "'/>";
}

inline std::string Xfrm(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height,
                        const std::string& more = "") {
    return "<a:xfrm>" + Offset("a:off", x, y) + Extent("a:ext", width, height) + more + "</a:xfrm>";
}

inline std::string Graphic(Namespace kind, const std::string& content) {
    return "<a:graphic><a:graphicData uri='" + std::string(UriOf(kind)) + "'>" + content +
           "</a:graphicData></a:graphic>";
}

inline std::string Pic(const std::string& more = "", const std::string& blip = "r:embed='image'") {
    return "<pic:pic><pic:blipFill><a:blip " + blip + "/></pic:blipFill>" + more + "</pic:pic>";
}

inline std::string Picture(const std::string& more = "", const std::string& blip = "r:embed='image'") {
    return Graphic(Namespace::pic, Pic(more, blip));
}

inline std::string TextBoxContent(std::string_view text) {
    return "<w:txbxContent>" + Paragraph(text) + "</w:txbxContent>";
}

inline std::string Wsp(std::string_view text, const std::string& properties = "", const std::string& more = "") {
    return "<wps:wsp><wps:cNvSpPr txBox='1'/><wps:spPr>" + properties + "</wps:spPr><wps:txbx>" + TextBoxContent(text) +
           "</wps:txbx>" + more + "</wps:wsp>";
}

// A run with an inline drawing of 1440 by 720.
inline std::string Inline(const std::string& content) {
    return "<w:r><w:drawing><wp:inline>" + Extent("wp:extent", 1440, 720) + content + "</wp:inline></w:drawing></w:r>";
}

// A run with a floating drawing of 2000 by 1000.
inline std::string Anchor(const std::string& content, const std::string& attributes = "") {
    return "<w:r><w:drawing><wp:anchor " + attributes + ">" + Extent("wp:extent", 2000, 1000) + content +
           "</wp:anchor></w:drawing></w:r>";
}

// `axis` is "H" or "V"; `where` is an offset or an alignment.
inline std::string Position(const std::string& axis, const std::string& from, const std::string& where) {
    const bool is_offset = where.find_first_of("0123456789") != std::string::npos;
    const std::string child = is_offset ? "<wp:posOffset>" + Emu(std::stoll(where)) + "</wp:posOffset>"
                                        : "<wp:align>" + where + "</wp:align>";
    return "<wp:position" + axis + " relativeFrom='" + from + "'>" + child + "</wp:position" + axis + ">";
}

inline std::string Pict(const std::string& content) {
    return "<w:r><w:pict>" + content + "</w:pict></w:r>";
}

inline std::string InParagraph(const std::string& runs) {
    return "<w:p>" + runs + "</w:p>";
}

// A document whose relationship "image" is a PNG.
inline Docx WithImage(const std::string& body) {
    return Docx(body).Related("image", RelationshipType::image, "media/a.png", ContentKind::png, kPng);
}

inline HostView ImportRuns(const std::string& runs) {
    return Import(WithImage(InParagraph(runs)));
}

// The header of the only positioned object of these runs.
inline HostObjectHeaderEx OnlyPositioned(const std::string& runs) {
    const HostView host = ImportRuns(runs);
    EXPECT_EQ(host.PositionedObjects().size(), 1U);
    return host.PositionedObjects().at(0).header;
}

using Four = std::array<int, 4>;

// Left, top, width and height, without the wrap distances.
inline Four Box(const HostObjectHeaderEx& header) {
    return {header.x + header.distances.left, header.y + header.distances.top, header.width, header.height};
}

inline Four Sides(const HostSides<I16>& sides) {
    return {sides.left, sides.top, sides.right, sides.bottom};
}

inline std::string TypeOf(ByteView picture) {
    return picture.Read<HostPictureRecord>().type.data();
}

inline std::string_view DataOf(ByteView picture) {
    return picture.From(26).Chars();
}

// The 8-bit text that stands in place of a picture.
inline std::string_view TextOf(ByteView picture) {
    return picture.Sub(24, picture.Read<std::uint16_t>(16)).Chars();
}

}  // namespace qn::test
