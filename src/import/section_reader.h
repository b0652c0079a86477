#pragma once

#include <cstdint>

#include "import/properties/property_readers.h"

namespace qn {

class PackageIndex;
class Parser;
class Sections;
class Theme;
struct Settings;

// Makes a section of each w:sectPr.
class SectionReader {
public:
    SectionReader(Parser& parser, Sections& sections, const PackageIndex& package, const Settings& settings,
                  const Theme& theme)
        : parser_(parser), sections_(sections), package_(package), settings_(settings), theme_(theme), sides_(parser) {}

    // Start handler of the w:sectPr of the section that ends with that paragraph.
    void OnSectPrScan(std::uint32_t paragraph_key);

    // At the end of the body. What follows the last w:sectPr belongs to its section; with none, there is a default one.
    void CloseLastSection(std::uint32_t last_paragraph_key);

private:
    void OnSectPrChild();
    void OnSectPrEnd();
    void OnColumns();
    void OnColumnsChild();
    void OnPgBorders();
    void ReadHeaderFooterReference();

    Parser& parser_;
    Sections& sections_;
    const PackageIndex& package_;
    const Settings& settings_;
    const Theme& theme_;
    SideGroupReader sides_;
};

}  // namespace qn
