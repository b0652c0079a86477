#pragma once

namespace qn {

class Sections;
class StoryLoader;

// Leaves a first-page reference only in the sections that show one, passing each other on to the next section. Runs
// once, after the sections are read and before the two calls below.
void PassOnFirstPageReferences(Sections& sections);

// Gives each section the headers and footers that it refers to. A part is read once for each kind it serves as; later
// sections inherit or reuse that story.
void ImportHeadersFooters(Sections& sections, StoryLoader& loader);

}  // namespace qn
