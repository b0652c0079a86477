#pragma once

#include <string>
#include <utility>

#include "import/features/drawings/drawing_context.h"

namespace qn {

class FrameBuilder;
class ObjectParts;

// The non-visual properties of a DrawingML object: its id, name and link.
class DocPrReader {
public:
    DocPrReader(const DrawingContext& context, FrameBuilder& frames, const ObjectParts& parts)
        : context_(context), frames_(frames), parts_(parts) {}

    // The start handler of wp:docPr and of every cNvPr. Reads into the current frame.
    void ReadDocPr();

    // The link read since the last call.
    std::u16string TakeHyperlink() { return std::exchange(hyperlink_, {}); }

private:
    void OnHlinkClick();

    const DrawingContext& context_;
    FrameBuilder& frames_;
    const ObjectParts& parts_;
    std::u16string hyperlink_;
};

}  // namespace qn
