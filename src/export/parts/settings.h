#pragma once

namespace qn {

struct ExportContext;

// After the main text, whose sections decide what page borders surround.
void WriteSettingsPart(const ExportContext& context);

}  // namespace qn
