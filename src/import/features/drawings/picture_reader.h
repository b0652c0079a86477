#pragma once

#include "hostdoc/frames/frame.h"
#include "import/features/drawings/drawing_context.h"

namespace qn {

class DocPrReader;
class FrameBuilder;
class ObjectParts;
class ShapePropertiesReader;

// A pic:pic, with the private extension that makes it the preview of a chart or barcode.
class PictureReader {
public:
    PictureReader(const DrawingContext& context, FrameBuilder& frames, ObjectParts& parts, DocPrReader& doc_pr,
                  ShapePropertiesReader& properties)
        : parser_(context.parser), frames_(frames), parts_(parts), doc_pr_(doc_pr), properties_(properties) {}

    // For the children of the a:graphicData of a picture, which describes the current frame.
    void OnPictureRoot();

    // The start handler of a picture in a group.
    void BeginGroupPicture();

    // The start handler of an a:blipFill that fills a shape: its picture is read as that of a pic:pic would be.
    void ReadBlipFill();

    // Whether a picture with an image was read since the last TakePicture.
    bool HasImage() const { return has_image_; }

    // Whether that image is what the host shows of the frame: a shape filled with it may have text to show instead.
    bool ShowsImage(const FrameRecord& frame) const {
        return has_image_ && !frame.is_group && frame.captured_content.empty();
    }

    // What was read, with a placeholder when its image is missing or when nothing was read at all.
    PictureRecord TakePicture(Point size);

    void Discard();

private:
    void EndGroupPicture();
    void OnPictureChild();
    void OnBlip();
    void OnNvPicPrChild();
    void OnCNvPicPrChild();
    void OnExtLstChild();
    void OnNetControl();

    Parser& parser_;
    FrameBuilder& frames_;
    ObjectParts& parts_;
    DocPrReader& doc_pr_;
    ShapePropertiesReader& properties_;

    PictureRecord picture_;
    bool has_image_ = false;
};

}  // namespace qn
