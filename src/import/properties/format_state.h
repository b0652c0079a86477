#pragma once

#include <cstdint>

#include "import/properties/char_format.h"
#include "import/properties/para_format.h"

namespace qn {

// The formats that the readers work on.
struct FormatState {
    CCharFormat run;
    CCharFormat base_run;  // what every run of the paragraph starts from
    CCharFormat mark_run;  // of the paragraph mark, when its w:pPr has a w:rPr
    CParaFormat paragraph;

    CCharFormat default_run;
    CParaFormat default_paragraph;

    // The styles are being read or converted, so nothing is added to the story.
    bool style_mode = false;
    // A character style cannot know its background, so its automatic colour is never turned white.
    bool converting_character_style = false;

    void ResetToDefaults() {
        paragraph = default_paragraph;
        run = default_run;
    }
};

}  // namespace qn
