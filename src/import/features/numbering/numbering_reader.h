#pragma once

namespace qn {

class PackageIndex;
class Parser;
class PropertyRecorder;
struct NumberingDefinitions;

// Reads the numbering part, if there is one.
void ReadNumberingPart(PackageIndex& package, Parser& parser, PropertyRecorder& recorder,
                       NumberingDefinitions& definitions);

}  // namespace qn
