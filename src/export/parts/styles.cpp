/*
 * Turns the style table into the styles part, with the document defaults first and then one
 * w:style for each entry in table order. A style's face is registered and its list added before
 * its element is written, because w:numPr needs the reference that adding the list returns.
 * Content is flushed after each style, so a style has to be complete when WriteStyle returns.
 */
#include "export/parts/styles.h"

#include "base/vocabulary/values.h"
#include "export/font_list.h"
#include "export/numbering/list_definitions.h"
#include "export/package/package.h"
#include "export/properties/paragraph_properties.h"
#include "export/properties/run_properties.h"
#include "export/style_table.h"

namespace qn {
namespace {

void WriteDocDefaults(CXmlNode root) {
    // w:sz counts half-points, so 24 is 12 points.
    constexpr int kHalfPoints = 24;
    const CXmlNode rPr = root.AddChild(Element::docDefaults).AddChild(Element::rPrDefault).AddChild(Element::rPr);
    rPr.AddChild(Element::rFonts).SetAttr(Attribute::ascii, "Arial");
    rPr.AddVal(Element::sz, kHalfPoints);
}

// A next of 0, or one that Select does not find, gives the style itself, so there is a name for
// w:next in either case.
const ExportStyleEntry& NextStyle(const StyleTable& styles, const ExportStyleEntry& style) {
    const auto next = static_cast<std::uint16_t>(style.record.next);
    const ExportStyleEntry* found = next != 0 ? styles.Select(next) : nullptr;
    return found ? *found : style;
}

// A character style adds nothing to the lists and gets an empty reference.
ListReference AddList(const ExportStyleEntry& style, std::span<const std::u16string> strings, ListDefinitions& lists) {
    if (!style.IsParagraphStyle()) return {};
    const HostStyleRecord& record = style.record;
    return lists.AddStyleList({record.paragraph, record.font, record.color, record.background, strings}, style.id);
}

void WriteStyle(CXmlNode root, const StyleTable& styles, const ExportStyleEntry& style, ListReference list) {
    const bool is_paragraph = style.IsParagraphStyle();
    const CXmlNode element =
        root.AddChild(Element::style)
            .SetAttr(Attribute::type, is_paragraph ? ST_StyleType::paragraph : ST_StyleType::character)
            .SetAttr(Attribute::styleId, style.id);
    // The first entry is recognised by its address, so callers have to pass a reference into
    // Entries(); a copy of the first style would not be marked as the default.
    if (&style == &styles.Entries().front()) element.SetAttr(Attribute::default_, 1);

    element.AddVal(Element::name, style.name);
    if (style.base) element.AddVal(Element::basedOn, style.base->id);
    if (is_paragraph) element.AddVal(Element::next, NextStyle(styles, style).id);
    element.AddChild(Element::qFormat);
    if (is_paragraph) {
        WriteParagraphProps(element.AddChild(Element::pPr), style.record.paragraph,
                            {.style = style.base, .list = list});
    }
    WriteStyleRunProps(element.AddChild(Element::rPr), style);
}

}  // namespace

void WriteStylesPart(CFPackage& package, const StyleTable& styles, std::span<const std::u16string> strings,
                     FontList& fonts, ListDefinitions& lists) {
    // Leaving before CreatePart keeps an empty part out of the package.
    if (styles.Entries().empty()) return;
    CFPackagePart& part = package.CreatePart(u"/word/styles.xml", ContentKind::styles).part;
    const CXmlNode root = part.CreateRootElement(Namespace::w, Element::styles);
    WriteDocDefaults(root);
    root.AddChild(Element::latentStyles);
    for (const ExportStyleEntry& style : styles.Entries()) {
        // The font table lists only the faces that the parts name, or reading it back would change it.
        if (WritesStyleFace(style)) fonts.RegisterFontRecord(style.record.font);
        WriteStyle(root, styles, style, AddList(style, strings, lists));
        root.FlushContent();
    }
    part.Flush();
}

}  // namespace qn
