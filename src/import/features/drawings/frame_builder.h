#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hostdoc/frames/frame.h"
#include "import/features/drawings/drawing_context.h"

namespace qn {

// A frame whose element is still being read.
struct OpenFrame {
    FrameRecord record;

    // Twips, or for a member the units of its group's child space. They become the record's extents.
    Point offset;
    Point size;
    Point child_size;  // of a group; 0 means the same as `size`

    std::uint32_t drawing_id = 0;
    bool is_member = false;
    bool hidden = false;
    bool may_be_inline = false;  // stands in the text flow unless it is given an offset or a wrapping
    bool wrap_given = false;
    bool limited_in_header = true;
    std::optional<PictureRecord> fill_picture;  // stretched over the shape, which shows it unless it has text

    void MoveBy(Point distance);
    void HideUnlessSized();
    void SetWrap(FrameWrap wrap);
    void SetPicture(PictureRecord picture);
};

// Takes a frame from its element's start to the story: a finished frame joins its group or is anchored at the end of
// the text, and a hidden one is dropped.
class FrameBuilder {
public:
    explicit FrameBuilder(const DrawingContext& context) : context_(context) {}

    FrameList& Frames() { return frames_; }

    // The reference is valid until the next frame begins.
    OpenFrame& BeginFrame();
    OpenFrame& BeginGroup();
    OpenFrame& Current() { return open_.back(); }

    // For a frame that is not to reach the story as one.
    OpenFrame TakeCurrent();

    // The end handler of a frame's element.
    void FinishObject();

    // Hides the current frame when its name says that the export added it.
    void CheckHiddenName();

    // Start handler of the children of a text box. Its w:txbxContent, in either namespace of WordprocessingML, is
    // parsed once the story that holds it has ended.
    void OnTextBoxChild();

    // Puts a picture into the text flow, as a link when there is a `hyperlink`.
    void AppendInlinePicture(PictureRecord picture, std::u16string_view hyperlink = {});

private:
    void StoreCapturedText(std::string_view xml);
    void FinishFrame(OpenFrame& frame) const;
    bool IsTooLowForHeader(const OpenFrame& frame) const;
    void Anchor(FrameRecord frame);

    const DrawingContext& context_;
    std::vector<OpenFrame> open_;  // the groups around the current frame, and that frame
    FrameList frames_;
};

}  // namespace qn
