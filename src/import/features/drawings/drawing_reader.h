#pragma once

#include <cstddef>

#include "import/features/drawings/anchor_reader.h"
#include "import/features/drawings/drawing_context.h"
#include "import/features/drawings/frame_builder.h"
#include "import/features/drawings/object_parts.h"
#include "import/features/drawings/ole_object_reader.h"
#include "import/features/drawings/vml_reader.h"

namespace qn {

// The door to everything drawn: DrawingML, VML and embedded objects. An inline picture becomes a character of the story
// with a PictureRecord; anything else becomes a FrameRecord that the story anchors.
class DrawingReader {
public:
    explicit DrawingReader(const DrawingContext& context) : context_(context) {}
    DrawingReader(const DrawingReader&) = delete;
    DrawingReader& operator=(const DrawingReader&) = delete;

    // Start handlers of w:drawing, w:pict and w:object.
    void BeginDrawing() { anchors_.BeginDrawing(); }
    void BeginPict();
    void BeginObject();

    // For the children of an mc:Choice that requires VML.
    void OnObjectOrPict();

    // The story loader parses FrameList::TextBoxesOf each anchor and gives the blocks to FrameRecord::text_blocks.
    FrameList& Frames() { return frames_.Frames(); }

private:
    // What the story held when the w:pict or w:object being read began.
    struct Bracket {
        bool is_object = false;
        std::size_t anchors = 0;
        std::size_t frames = 0;
        std::size_t pictures = 0;
        Point original_size;  // that a w:object states
    };

    void OpenBracket(bool is_object, ElementHandler children);
    void OnPictChild();
    void OnObjectChild();
    void EndObjectOrPict();
    void AttachOleObjects();
    bool MakeLastPictureInline();

    DrawingContext context_;
    FrameBuilder frames_{context_};
    ObjectParts parts_{context_};
    AnchorReader anchors_{context_, frames_, parts_};
    VmlReader vml_{context_, frames_, parts_};
    OleObjectReader ole_objects_{context_, parts_};

    Bracket bracket_;
};

}  // namespace qn
