#pragma once

#include <string_view>

namespace qn {

// A w:r and its content.
class RunReader {
public:
    void BeginRun();

    // The one way for run text into the story. Does nothing where no text may be written.
    void AppendText(std::u16string_view text);
};

}  // namespace qn
