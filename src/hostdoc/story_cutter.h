#pragma once

#include <cstdint>
#include <vector>

namespace qn {

struct StoryContent;

// Where a block ends. It begins after the previous cut.
struct StoryCut {
    enum class Kind : std::uint8_t {
        storyEnd,         // `last` is the story's terminator
        paragraphEnd,     // the story goes on in the next block
        lineBreak,        // the same, and the line break at `last` becomes a paragraph end
        insideParagraph,  // the same, and a paragraph end is added after `last`
        truncated,        // the story after the paragraph end at `last` is dropped
        emptied,          // all of the story is dropped
    };

    std::int32_t last = 0;
    Kind kind = Kind::storyEnd;
};

// Cuts a finished story into pieces of about 20000 characters: between row groups, else at a paragraph end outside
// fields, else inside a very long paragraph. Fails for a row group that no block can hold.
std::vector<StoryCut> CutStory(const StoryContent& story);

// The cut that keeps as many whole paragraphs and row groups as one block holds.
StoryCut Truncate(const StoryContent& story);

}  // namespace qn
