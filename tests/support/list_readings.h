#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "support/written_package.h"

// What a reader sees of the lists of a written package, counted as word processors count them.

namespace qn::test {

// The w:lvl that an instance shows at a level, and the id of the definition that counts it.
struct NamedLevel {
    std::size_t ilvl = 0;
    Markup level;
    std::string definition;
};

NamedLevel LevelOf(const Markup& numbering, const std::string& num_id, std::size_t ilvl);
NamedLevel LevelNamedBy(const Markup& numbering, const Markup& numPr);

// A number as a level of that format shows it.
std::string NumberText(int number, const std::string& format);

// What a reader sees of each body paragraph: the label of its list level, as a reader counts it, with what follows it,
// then the paragraph's text. A level goes on from its last number, starts again after a paragraph above it and at the
// first paragraph of an instance that says so, and a level above that has no number yet shows its start.
std::vector<std::string> Readings(const WrittenPackage& package);

// The labels alone, of the numbered paragraphs.
std::vector<std::string> Labels(const WrittenPackage& package);

}  // namespace qn::test
