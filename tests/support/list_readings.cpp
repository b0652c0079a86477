/*
 * Turns a written package's list markup into the text a reader would see, by walking the body
 * paragraphs in order with running counts. Readings resolves a paragraph's level through
 * LevelNamedBy and LevelOf, advances the count of that level, then expands the level's text with
 * NumberText. Labels cuts its results down again. Instances and definitions are looked up by
 * position, so the numbering part has to list them in the order of their ids, without gaps.
 */
#include "support/list_readings.h"

#include <map>
#include <optional>
#include <set>
#include <utility>

namespace qn::test {
namespace {

// The number at which the first paragraph of the instance at the level starts it again, if the instance says one.
std::optional<int> StartOverride(const Markup& numbering, const std::string& num_id, std::size_t ilvl) {
    // Instance ids count from 1, so id "3" is the third w:num, at index 2. An id beyond the last
    // instance makes at() throw.
    const Markup instance = numbering.All("w:num").at(std::stoul(num_id) - 1);
    for (const Markup& override : instance.All("w:lvlOverride")) {
        const Markup start = override.First("w:startOverride");
        if (override.Attr("w:ilvl") == std::to_string(ilvl) && !start.empty()) return std::stoi(start.Attr("w:val"));
    }
    return std::nullopt;
}

}  // namespace

NamedLevel LevelOf(const Markup& numbering, const std::string& num_id, std::size_t ilvl) {
    const Markup instance = numbering.All("w:num").at(std::stoul(num_id) - 1);
    NamedLevel named{.ilvl = ilvl, .definition = instance.First("w:abstractNumId").Attr("w:val")};
    for (const Markup& override : instance.All("w:lvlOverride")) {
        // An override that holds nothing but a start value is passed over here, and the level then
        // comes from the definition. The whole override is kept as the level, since callers search
        // inside it by element name.
        if (override.Attr("w:ilvl") == std::to_string(ilvl) && !override.First("w:lvl").empty()) named.level = override;
    }
    if (named.level.empty()) {
        named.level = numbering.All("w:abstractNum").at(std::stoul(named.definition)).All("w:lvl").at(named.ilvl);
    }
    return named;
}

NamedLevel LevelNamedBy(const Markup& numbering, const Markup& numPr) {
    return LevelOf(numbering, numPr.First("w:numId").Attr("w:val"), std::stoul(numPr.First("w:ilvl").Attr("w:val")));
}

std::string NumberText(int number, const std::string& format) {
    if (format == "lowerLetter" || format == "upperLetter") {
        // Past z the letter is repeated rather than carried: 27 gives index 0 and length 2, "aa",
        // and 28 gives "bb".
        const char letter = static_cast<char>((format == "lowerLetter" ? 'a' : 'A') + (number - 1) % 26);
        return std::string(static_cast<std::size_t>((number - 1) / 26 + 1), letter);
    }
    if (format != "lowerRoman" && format != "upperRoman") return std::to_string(number);
    const std::pair<int, const char*> numerals[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"},
                                                    {90, "xc"},  {50, "l"},   {40, "xl"}, {10, "x"},   {9, "ix"},
                                                    {5, "v"},    {4, "iv"},   {1, "i"}};
    std::string text;
    // Values fall from largest to smallest with the subtractive pairs among them, so 9 is taken as
    // "ix" before 5 can match. 1994 goes m, cm, xc, iv.
    for (const auto& [value, numeral] : numerals) {
        for (; number >= value; number -= value) text += numeral;
    }
    if (format == "upperRoman") {
        for (char& c : text) c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

std::vector<std::string> Readings(const WrittenPackage& package) {
    const Markup numbering = package.Has("word/numbering.xml") ? package.Xml("word/numbering.xml") : Markup();
    std::map<std::string, std::map<std::size_t, int>> counts;      // by definition and level
    std::set<std::pair<std::string, std::size_t>> instances_seen;  // at a level
    std::vector<std::string> readings;
    for (const Markup& paragraph : package.Body().All("w:p")) {
        const Markup numPr = paragraph.First("w:numPr");
        // The id 0 switches numbering off for a paragraph. It still adds a reading, which keeps
        // the results in step with the paragraphs.
        if (numPr.empty() || numPr.First("w:numId").Attr("w:val") == "0") {
            readings.push_back(paragraph.Text());
            continue;
        }
        const std::string num_id = numPr.First("w:numId").Attr("w:val");
        const NamedLevel named = LevelNamedBy(numbering, numPr);
        const auto start = [&](std::size_t ilvl) {
            return std::stoi(LevelOf(numbering, num_id, ilvl).level.First("w:start").Attr("w:val"));
        };
        // Instances that share a definition share its counts, so a second instance carries on
        // where the first stopped.
        std::map<std::size_t, int>& count = counts[named.definition];
        const auto own = count.find(named.ilvl);
        count[named.ilvl] = own == count.end() ? start(named.ilvl) : own->second + 1;
        const std::optional<int> restart = StartOverride(numbering, num_id, named.ilvl);
        // The restart replaces the number just counted, at the first use of the instance at this
        // level. After 1 and 2 from another instance, a start of 1 turns 3 into 1, and the next
        // paragraph gets 2.
        if (instances_seen.emplace(num_id, named.ilvl).second && restart) count[named.ilvl] = *restart;
        // Dropping the deeper counts makes those levels start afresh: after 1.1, 1.2 and 2, the
        // next one below is 2.1.
        count.erase(count.upper_bound(named.ilvl), count.end());
        // A level above that already has a number keeps it. Its start is looked up either way, so
        // the definition must contain the levels above this one.
        for (std::size_t upper = 0; upper < named.ilvl; ++upper) count.try_emplace(upper, start(upper));

        std::string label;
        const std::string text = named.level.First("w:lvlText").Attr("w:val");
        for (std::size_t at = 0; at < text.size(); ++at) {
            if (text[at] != '%' || at + 1 == text.size()) {
                label += text[at];
                continue;
            }
            // Placeholders count levels from 1: "%2" is the level with ilvl 1.
            const auto upper = static_cast<std::size_t>(text[++at] - '1');
            label += NumberText(count[upper], LevelOf(numbering, num_id, upper).level.First("w:numFmt").Attr("w:val"));
        }
        const std::string suffix = named.level.First("w:suff").Attr("w:val");
        readings.push_back(label + (suffix == "space" ? " " : suffix == "nothing" ? "" : "\t") + paragraph.Text());
    }
    return readings;
}

std::vector<std::string> Labels(const WrittenPackage& package) {
    std::vector<std::string> labels;
    const std::vector<Markup> paragraphs = package.Body().All("w:p");
    const std::vector<std::string> readings = Readings(package);
    for (std::size_t at = 0; at < paragraphs.size(); ++at) {
        if (paragraphs[at].First("w:numPr").empty()) continue;
        // Readings gives one string per body paragraph, so the index fits both lists. "1.", a tab
        // and "item" yield "1.".
        labels.push_back(readings[at].substr(0, readings[at].find('\t')));
    }
    return labels;
}

}  // namespace qn::test
