/*
 * Writes /word/numbering.xml: first an abstractNum for each list definition, then a num for each
 * instance that refers to one. For a definition, WrittenLevelsOf fills the gaps between defined
 * levels with placeholders, LevelText builds the text of each level from them, and WriteLvl writes
 * the result. An instance repeats only the levels it restarts or overrides. Definitions are
 * referred to by their index, while instances count from 1.
 */
#include "export/parts/numbering.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/text.h"
#include "base/vocabulary/values.h"
#include "export/numbering/list_definitions.h"
#include "export/package/package.h"
#include "export/properties/colors.h"
#include "export/properties/on_off.h"
#include "export/properties/paragraph_properties.h"
#include "export/properties/run_properties.h"

namespace qn {
namespace {

ST_NumberFormat NumberFormatName(HostListKind kind) {
    switch (kind) {
    case HostListKind::bullet: return ST_NumberFormat::bullet;
    case HostListKind::decimal: return ST_NumberFormat::decimal;
    case HostListKind::lowerLetter: return ST_NumberFormat::lowerLetter;
    case HostListKind::upperLetter: return ST_NumberFormat::upperLetter;
    case HostListKind::upperRoman: return ST_NumberFormat::upperRoman;
    case HostListKind::lowerRoman: return ST_NumberFormat::lowerRoman;
    default: return ST_NumberFormat::none;
    }
}

ST_LevelSuffix LevelSuffix(std::uint8_t separator) {
    // Codes up to kNoCharacter mean that nothing follows the number. Any other code except a space
    // is written as a tab.
    if (separator <= ListFormatRecord::kNoCharacter) return ST_LevelSuffix::nothing;
    return separator == ' ' ? ST_LevelSuffix::space : ST_LevelSuffix::tab;
}

ST_Underline Underline(std::uint8_t bits) {
    if (bits == 0) return ST_Underline::none;
    // The words bit is tested first and so wins over double. Any other bits that are set give a
    // single line.
    if ((bits & kUnderlineWordsBit) != 0) return ST_Underline::words;
    return (bits & static_cast<std::uint8_t>(HostUnderline::double_)) != 0 ? ST_Underline::double_
                                                                           : ST_Underline::single;
}

// The nine levels as written.
using WrittenLevels = std::array<ExportListLevel, kListLevelCount>;

// What an outline shows between two numbers, and after the last one.
struct OutlineJoin {
    // Made of the end of the upper level's text and the start of the lower one's.
    std::u16string between;
    std::u16string after;
};

// As the deepest defined level shows it. Without a defined level above it, its prefix is all that is known.
OutlineJoin JoinOf(const ExportListLevels& levels) {
    // The last entry is the deepest level, as the map is ordered by level number. There must be at
    // least one level.
    const auto& [number, deepest] = *levels.rbegin();
    const ListLabel& label = deepest.label;
    const auto upper = number > 0 ? levels.find(number - 1) : levels.end();
    // If level 0 ends with ")" and level 1 starts with "-", the join is ")-".
    if (upper != levels.end()) return {upper->second.label.suffix + label.prefix, label.suffix};
    // With no prefix to go by, or at level 0, the numbers are joined by a dot.
    return {number > 0 && !label.prefix.empty() ? label.prefix : u".", label.suffix};
}

ExportListLevel Placeholder(bool is_bullet, std::uint32_t number) {
    constexpr std::int32_t kIndentStep = 360;
    // Each level is indented one step further, with its number hanging by one step: level 0 has a
    // left indent of 360, level 2 one of 1080, and both a first line of -360.
    return {
        .level = number,
        .label =
            is_bullet ? ListLabel{.kind = HostListKind::bullet, .bullet = kDefaultBullet} : ListLabel{.suffix = u"."},
        .indents = {kIndentStep * static_cast<std::int32_t>(number + 1), -kIndentStep},
    };
}

// A level that no paragraph uses gets a placeholder. In an outline its text is read as part of the levels below it,
// so it joins the numbers as the defined levels do.
WrittenLevels WrittenLevelsOf(const ExportListDefinition& definition) {
    WrittenLevels written;
    const OutlineJoin join = definition.is_outline ? JoinOf(definition.levels) : OutlineJoin{};
    // Runs upward, because a placeholder reads the suffix of the level above, which must already
    // be filled.
    for (std::uint32_t number = 0; number < kListLevelCount; ++number) {
        if (const auto defined = definition.levels.find(number); defined != definition.levels.end()) {
            written[number] = defined->second;
            continue;
        }
        written[number] = Placeholder(definition.is_bullet, number);
        // Outside an outline no level shows the text of another, so the plain placeholder will do.
        if (!definition.is_outline) continue;
        ListLabel& label = written[number].label;
        if (number > 0) label.prefix = AfterOverlap(written[number - 1].label.suffix, join.between);
        const auto next = definition.levels.find(number + 1);
        // With no defined level right below, this level ends as the deepest defined one does. The
        // placeholder below it then allows for that suffix in its own prefix.
        if (next == definition.levels.end()) {
            label.suffix = join.after;
        } else {
            const std::u16string_view next_prefix = next->second.label.prefix;
            const std::u16string_view between = join.between;
            // The defined level below brings its own prefix, so only the rest of the join goes
            // here. For a join of ")-" and a prefix of "-" the suffix is ")". If the join does not
            // end with that prefix, nothing is added.
            label.suffix = between.ends_with(next_prefix) ? between.substr(0, between.size() - next_prefix.size())
                                                          : std::u16string_view();
        }
    }
    return written;
}

std::u16string BuildLevelText(const ExportListLevel& level) {
    // A bullet is a single character, its code moved into the page of symbol fonts.
    if (level.IsBullet()) return {static_cast<char16_t>(kSymbolFontPage + level.label.bullet)};
    // The placeholder for a number counts levels from 1, so level 1 with the suffix "." gives
    // "%2.". One digit is enough for the nine levels.
    return level.label.prefix + u'%' + static_cast<char16_t>(u'1' + level.level) + level.label.suffix;
}

std::u16string LevelText(const ExportListDefinition& definition, const WrittenLevels& written,
                         const ExportListLevel& level) {
    std::u16string text;
    // An outline level repeats the texts of all levels above it: "%1." and "%2." give "%1.%2." at
    // level 1. The level itself is passed separately, so that an override is shown with its own
    // label below the written upper levels.
    for (std::uint32_t upper = 0; definition.is_outline && upper < level.level; ++upper) {
        text += BuildLevelText(written[upper]);
    }
    return text + BuildLevelText(level);
}

void WriteTabs(CXmlNode pPr, std::int32_t left) {
    pPr.AddChild(Element::tabs).AddVal(Element::tab, ST_TabJc::num).SetAttr(Attribute::pos, left);
}

void WriteInd(CXmlNode pPr, const ListIndents& indents) {
    // The first-line indent is signed, and a negative one makes the number hang to the left of the
    // text.
    SetFirstLineIndent(pPr.AddChild(Element::ind).SetAttr(Attribute::left, indents.left), indents.first_line);
}

void WritePPr(CXmlNode lvl, const ExportListLevel& level) {
    const auto [left, first_line] = level.indents;
    // Without indents there is nothing to write, so the element is left out rather than left
    // empty.
    if (left == 0 && first_line == 0) return;
    const CXmlNode pPr = lvl.AddChild(Element::pPr);
    // With a hanging number followed by a tab, the stop at the left indent lines the text up with
    // the lines below. The schema wants tabs before ind.
    if (first_line < 0 && left != 0 && level.label.separator == '\t') WriteTabs(pPr, left);
    WriteInd(pPr, level.indents);
}

void WriteRPr(CXmlNode lvl, const ExportListLevel& level) {
    const ListLabel& label = level.label;
    // The children follow the order that the schema sets for run properties, so a new one must go
    // in its proper place.
    const CXmlNode rPr = lvl.AddChild(Element::rPr);
    if (!level.face.empty()) {
        SetFaces(rPr.AddChild(Element::rFonts).SetAttr(Attribute::hint, ST_Hint::default_), level.face);
    }
    WriteOnOff(rPr, Element::b, label.bold);
    WriteOnOff(rPr, Element::i, label.italic);
    WriteOnOff(rPr, Element::strike, label.strike_out);
    rPr.AddVal(Element::color, FormatColorValue(label.color));
    rPr.AddVal(Element::position, 0);
    // A size of 0 means that none is given.
    if (label.half_points > 0) rPr.AddVal(Element::sz, label.half_points);
    rPr.AddVal(Element::u, Underline(label.underline));
    WriteShading(rPr, label.background);
}

// A level that no paragraph uses has no run properties of its own.
void WriteLvl(CXmlNode parent, const ExportListLevel& level, std::u16string_view text, bool is_used) {
    const CXmlNode lvl = parent.AddChild(Element::lvl).SetAttr(Attribute::ilvl, level.level);
    // Numbers start at 1 at the least, so a start of 0 is written as 1. The children of this
    // element, too, stand in schema order.
    lvl.AddVal(Element::start, std::max(level.start, 1U));
    lvl.AddVal(Element::numFmt, NumberFormatName(level.label.kind));
    if (!level.style_id.empty()) lvl.AddVal(Element::pStyle, level.style_id);
    lvl.AddVal(Element::suff, LevelSuffix(level.label.separator));
    lvl.AddVal(Element::lvlText, text);
    WritePPr(lvl, level);
    if (is_used) WriteRPr(lvl, level);
}

void WriteAbstractNum(CXmlNode numbering, const ExportListDefinition& definition, std::size_t id) {
    // The id is the index of the definition, and WriteNum refers to it by the same index.
    const CXmlNode abstractNum = numbering.AddChild(Element::abstractNum).SetAttr(Attribute::abstractNumId, id);
    const bool multi_level = definition.IsMultiLevel();
    abstractNum.AddVal(Element::multiLevelType,
                       multi_level ? ST_MultiLevelType::multilevel : ST_MultiLevelType::singleLevel);
    const WrittenLevels written = WrittenLevelsOf(definition);
    // A single-level list gets level 0 alone; a multi-level one gets all nine, placeholders
    // included.
    for (std::uint32_t number = 0; number < (multi_level ? kListLevelCount : 1); ++number) {
        WriteLvl(abstractNum, written[number], LevelText(definition, written, written[number]),
                 definition.levels.contains(number));
    }
}

void WriteStartOverride(CXmlNode lvlOverride, const ExportListInstance& instance, std::uint32_t number) {
    // An override may change only the look of a level, in which case there is no start to write.
    if (const auto restart = instance.restarts.find(number); restart != instance.restarts.end()) {
        lvlOverride.AddVal(Element::startOverride, std::max(restart->second, 1U));
    }
}

void WriteLvlOverride(CXmlNode num, const ExportListDefinition& definition, const WrittenLevels& written,
                      const ExportListInstance& instance, std::uint32_t number) {
    const CXmlNode lvlOverride = num.AddChild(Element::lvlOverride).SetAttr(Attribute::ilvl, number);
    WriteStartOverride(lvlOverride, instance, number);
    // A level that is only restarted keeps its definition and gets no lvl of its own.
    if (const auto level = instance.overrides.find(number); level != instance.overrides.end()) {
        // Counts as used, so the run properties of the override are written too.
        WriteLvl(lvlOverride, level->second, LevelText(definition, written, level->second), true);
    }
}

void WriteNum(CXmlNode numbering, const ListDefinitions& lists, std::uint32_t num_id) {
    // Instance ids count from 1 and the list from 0, so num_id must not be 0.
    const ExportListInstance& instance = lists.Instances()[num_id - 1];
    const ExportListDefinition& definition = lists.DefinitionOf(num_id);
    const CXmlNode num = numbering.AddChild(Element::num).SetAttr(Attribute::numId, num_id);
    num.AddVal(Element::abstractNumId, instance.definition);
    // Most of the work below is needed only for levels that differ, so a plain instance ends with
    // its reference.
    if (instance.overrides.empty() && instance.restarts.empty()) return;
    const WrittenLevels written = WrittenLevelsOf(definition);
    for (std::uint32_t number = 0; number < kListLevelCount; ++number) {
        if (instance.overrides.contains(number) || instance.restarts.contains(number)) {
            WriteLvlOverride(num, definition, written, instance, number);
        }
    }
}

}  // namespace

void WriteNumberingPart(CFPackage& package, const ListDefinitions& lists) {
    // Without definitions the package gets no numbering part at all.
    if (lists.Definitions().empty()) return;
    CFPackagePart& part = package.CreatePart(u"/word/numbering.xml", ContentKind::numbering).part;
    const CXmlNode numbering = part.CreateRootElement(Namespace::w, Element::numbering);
    for (std::size_t id = 0; id < lists.Definitions().size(); ++id) {
        WriteAbstractNum(numbering, lists.Definitions()[id], id);
        numbering.FlushContent();
    }
    // Comes after all definitions, as the schema wants each abstractNum before the first num.
    for (std::uint32_t num_id = 1; num_id <= lists.Instances().size(); ++num_id) {
        WriteNum(numbering, lists, num_id);
        numbering.FlushContent();
    }
    part.Flush();
}

}  // namespace qn
