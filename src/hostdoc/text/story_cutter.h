#pragma once

#include <cstdint>
#include <vector>

namespace qn {

struct StoryContent;

// Where a block ends. It begins after the previous cut. A table row that the cut divides goes on in the next block.
struct StoryCut {
    enum class Kind : std::uint8_t {
        storyEnd,         // `last` is the story's terminator
        paragraphEnd,     // `last` is a paragraph end
        lineBreak,        // the line break at `last` becomes a paragraph end
        insideParagraph,  // a paragraph end is added after `last`
    };

    std::int32_t last = 0;
    Kind kind = Kind::storyEnd;
    bool drops_rest = false;  // else the story goes on in the next block
};

// Cuts a finished story into pieces of about 20000 characters: between row groups, else at a paragraph end outside
// fields, else inside a very long paragraph. A row group that no block holds is cut like text. No piece has more runs
// than a block counts.
std::vector<StoryCut> CutStory(const StoryContent& story);

// The cut that keeps as many whole paragraphs and row groups as one block holds, by characters and by runs; when not
// even the first fits, as much of it as does.
StoryCut Truncate(const StoryContent& story);

}  // namespace qn
