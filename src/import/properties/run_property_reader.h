#pragma once

#include <cstdint>

#include "base/text.h"
#include "import/properties/char_format.h"

namespace qn {

class FontTable;
class Parser;

// Reads the children of w:rPr but w:rStyle, into a CCharFormat or a RunProperties. The fonts that they name are added
// to the table.
template <class Target>
class RunPropertyReader {
public:
    RunPropertyReader(Parser& parser, FontTable& fonts) : parser_(parser), fonts_(fonts) {}

    // Takes the child that is starting.
    void Read(Target& target);

private:
    void ReadFonts(Target& target);
    void ReadLanguages(Target& target);
    std::uint16_t CurrentLanguage();

    Parser& parser_;
    FontTable& fonts_;
    TextMap<std::uint16_t> languages_;  // by tag: many documents give every run one, and the system is slow to answer
};

}  // namespace qn
