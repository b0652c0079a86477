#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "hostdoc/objects/picture.h"
#include "import/features/drawings/drawing_context.h"

namespace qn {

class Part;

// Follows the relationships of a drawing to the parts and places that they name. Links are passed on, never opened.
class ObjectParts {
public:
    enum class BlipMode { embedded, linked, either };

    explicit ObjectParts(const DrawingContext& context) : context_(context) {}

    // Gives the picture the part or the link of an image relationship. True for a link and for a part that is declared
    // to be an image.
    bool ResolveBlip(std::u16string_view id, BlipMode mode, PictureRecord& picture) const;

    void SetLink(std::u16string_view target, PictureRecord& picture) const;

    // Checks that the picture has something to show, and gives it a placeholder if not.
    void ReadImagePart(PictureRecord& picture);

    // Each is empty when the relationship does not lead to such a thing.
    std::u16string FindHyperlink(std::u16string_view id) const;
    std::u16string FindEmbedding(std::u16string_view id) const;
    std::u16string LoadControlPart(std::u16string_view id);

private:
    enum class Content { damaged, placeableMetafile, other };

    Content Inspect(const Part& part);
    void CountImageBytes(const Part& part);

    const DrawingContext& context_;
    std::unordered_map<const Part*, Content> inspected_;
    std::vector<bool> counted_parts_;  // by Part::Number()
    std::uint32_t image_bytes_ = 0;
};

}  // namespace qn
