#include "export/features/drawings/z_order.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace qn {
namespace {

constexpr std::int64_t kValueStep = 1024;

// VML has no attribute for it: a shape is behind the text when its z-index is negative.
constexpr std::int64_t kBehindTextOffset = 0x1E000000;

// Ascending keys, the positive before the negative. An object without key keeps the value 0.
void OrderFloatingObjects(StoryObjects& story, CFExportObject* last, std::int64_t& next_value) {
    std::vector<CFExportObject*> keyed;
    for (CFExportObject& object : story.floating_objects) {
        if (object.desc.z_key != 0) keyed.push_back(&object);
    }
    if (last) keyed.push_back(last);
    std::ranges::stable_sort(keyed, {}, [](const CFExportObject* object) {
        return std::pair(object->desc.z_key < 0, object->desc.z_key.Get());
    });
    for (CFExportObject* object : keyed) object->z_value = std::exchange(next_value, next_value + kValueStep);
}

}  // namespace

void ZOrder::OrderHeaderFooter(StoryObjects& story) {
    OrderFloatingObjects(story, nullptr, next_header_value_);
}

void ZOrder::OrderMainText(StoryObjects& story, CFExportObject* document_frame) {
    OrderFloatingObjects(story, document_frame, next_main_value_);
}

ZOrder::Level ZOrder::NextPictureLevel(const CFExportObject& picture) {
    if (host_keys_) return {picture.z_value, picture.desc.z_key < 0};
    return {next_relative_height_++, picture.Has(HostObjectFlags::kBehindText)};
}

std::int64_t ZOrder::NextZIndex(const CFExportObject& object, std::int64_t& counter) const {
    if (!host_keys_) return counter++;
    return object.desc.z_key < 0 ? object.z_value - kBehindTextOffset : object.z_value;
}

}  // namespace qn
