#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "export/features/drawings/export_object.h"
#include "export/features/drawings/z_order.h"
#include "export/parts/media.h"
#include "hostdoc/records/document_records.h"
#include "hostdoc/text/string_table.h"

namespace qn {

struct ExportContext;
struct HostTextBlock;

// The drawing objects of the whole export, with their binary parts, names and stacking order.
class ExportObjects {
public:
    ExportObjects(ExportContext& context, CFPackage& package) : context_(context), media_(package) {}

    // Once, before any story is written.
    void CollectObjects();

    const StoryObjects& OfMainText() const { return main_text_; }
    // `record` counts the ExportSectionRecords from 0.
    const StoryObjects& OfHeaderFooter(std::size_t record, HeaderFooterKind kind) const {
        return headers_footers_.at(record)[kind];
    }

    // The text frame that older hosts lay over the first page. It is answered once.
    std::optional<CFExportObject> TakeDocumentFrame() { return std::exchange(document_frame_, std::nullopt); }

    // True once: the shapes of all OLE objects refer to a single shape type.
    bool TakePictureShapeType() { return std::exchange(owes_shape_type_, false); }

    ZOrder& Stacking() { return z_order_; }

private:
    // Of a frame's objects only those in its text flow are kept, and none that is a frame again.
    enum class Depth : std::uint8_t { story, insideFrame };

    void CollectDocumentFrame();
    StoryObjects CollectStory(std::span<const HostTextBlock> blocks, Depth depth);
    void CollectInlineObjects(const HostTextBlock& block, std::size_t index, Depth depth, StoryObjects& story);
    void CollectFloatingObjects(const HostTextBlock& block, std::size_t index, StoryObjects& story);
    bool CollectContent(CFExportObject& object, ByteView payload, Depth depth);
    void RegisterObjectName(CFExportObject& object, std::u16string_view host_name);

    ExportContext& context_;
    MediaParts media_;
    ZOrder z_order_;
    StringTable names_;
    std::uint32_t made_names_ = 0;
    bool owes_shape_type_ = true;

    std::optional<CFExportObject> document_frame_;
    StoryObjects main_text_;
    std::vector<PerHeaderFooter<StoryObjects>> headers_footers_;
};

}  // namespace qn
