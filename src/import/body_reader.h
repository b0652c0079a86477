#pragma once

namespace qn {

// The content parse of a story: blocks, paragraphs and what stands between a paragraph and its runs.
class BodyReader {
public:
    // Children of w:body, w:hdr, w:ftr, w:txbxContent, w:tc and of the wrappers at their level.
    void OnBlockContentChild();
    // Children of w:p after its properties, of links, simple fields and of the wrappers at their level.
    void OnInlineContentChild();
    // What may stand at every level: bookmarks count; revision marks and other range markers are skipped.
    void OnRangeMarker();
    void OnStoryEnd();
};

}  // namespace qn
