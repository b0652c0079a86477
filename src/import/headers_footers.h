#pragma once

#include <string>
#include <vector>

namespace qn {

class Sections;
class StoryLoader;

// Gives each section the headers and footers that it refers to. A part is read once for each kind it serves as; later
// sections inherit or reuse that story.
void ImportHeadersFooters(Sections& sections, StoryLoader& loader);

}  // namespace qn
