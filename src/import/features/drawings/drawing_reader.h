#pragma once

namespace qn {

class FrameList;

// The door to everything drawn: DrawingML, VML and embedded objects. An inline picture becomes a character of the story
// with a PictureRecord; anything else becomes a FrameRecord that the story anchors.
class DrawingReader {
public:
    // Start handlers of w:drawing, w:pict and w:object.
    void BeginDrawing();
    void BeginPict();
    void BeginObject();

    // For the children of an mc:Choice that requires VML.
    void OnObjectOrPict();

    // The story loader parses FrameList::TextBoxesOf each anchor and gives the blocks to FrameRecord::text_blocks.
    FrameList& Frames();
};

}  // namespace qn
