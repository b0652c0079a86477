#pragma once

namespace qn {

class FontTable;
class PackageIndex;
class Parser;
class Theme;

// Fills the theme from the theme part. The fonts that it does not name, or all without a part, are the default font.
void ReadThemePart(PackageIndex& package, Parser& parser, FontTable& fonts, Theme& theme);

}  // namespace qn
