/*
 * Gathers the drawing objects of the host document, story by story, into lists ready for writing.
 * CollectObjects takes the document frame first, then the headers and footers of each section,
 * then the main text. On the way an object gets a unique name and its content, for which images
 * and embeddings go to the shared media_ member. Stacking keys are noted in z_order_ during
 * collection, and a story is stacked before its floating objects are sorted by anchor.
 */
#include "export/features/drawings/export_objects.h"

#include <algorithm>
#include <limits>

#include "base/numeric.h"
#include "base/text.h"
#include "export/body/frame_story.h"
#include "export/export_context.h"
#include "export/sections.h"
#include "hostdoc/objects/object_desc.h"
#include "hostdoc/objects/object_names.h"

namespace qn {
namespace {

using Placement = CFExportObject::Placement;

bool HoldsBlocks(ByteView document) {
    // The size is checked first, so the header is read only from a payload that is long enough to
    // hold it.
    return document.size() > sizeof(HostDocumentHeader) && document.Read<HostDocumentHeader>().blocks != 0;
}

bool IsDocumentFrame(const OlderObject& object) {
    return object.head.kind == HostObjectKind::documentFrame && HoldsBlocks(object.body);
}

// The document information of a frame holds its insets, fill and border.
HostDocument ReadFormattedFrame(ByteView payload) {
    Require(HoldsBlocks(payload));
    HostDocument frame = ReadFrameDocument(payload);
    Require(frame.doc_info.has_value());
    return frame;
}

// Replaces a position outside the page and a size that is negative or larger than the text area. A
// size of 0 is left as it is.
void FitToPage(HostObjectHeaderEx& frame, const PageLayout& page) {
    constexpr std::int32_t kOneCentimeter = 567;
    if (frame.y < 0 || frame.y >= page.height) frame.y = kOneCentimeter;
    if (frame.x < 0 || frame.x >= page.width) frame.x = page.margins.left;
    const std::int32_t text_height = page.height - page.margins.top - page.margins.bottom;
    if (frame.width < 0 || frame.width > page.TextWidth()) frame.width = page.TextWidth();
    if (frame.height < 0 || frame.height > text_height) frame.height = text_height;
}

void MoveInsideBorder(HostObjectHeaderEx& frame, std::int32_t border) {
    // Half the border goes to the position, rounded down, and half comes off the size, rounded up:
    // a border of 15 moves the frame by 7 and makes it 8 smaller each way.
    frame.x = Saturate<std::int32_t>(std::int64_t{frame.x} + border / 2);
    frame.y = Saturate<std::int32_t>(std::int64_t{frame.y} + border / 2);
    frame.width = frame.width - (border + 1) / 2;
    frame.height = frame.height - (border + 1) / 2;
}

PageLayout FirstPage(const ExportContext& context) {
    // A document without sections takes the page of its setup, which is also what PageOfSection
    // starts from.
    if (context.document.sections.empty()) return context.setup.page;
    return PageOfSection(context.document.sections.front().header, context.setup.page);
}

// A picture without an image stands as a box of its size. Without a size the box would draw nothing, and the import
// drops a drawing of no area, so writing one would make the next trip write less.
bool ShowsNothing(const CFExportObject& object, ByteView payload) {
    // A kind that is unset counts as a picture, as it does in CollectContent.
    const bool is_picture = object.desc.kind == HostObjectKind::unset || object.desc.kind == HostObjectKind::picture;
    return is_picture && (object.Width() <= 0 || object.Height() <= 0) && !HoldsImage(payload);
}

void SortByAnchor(StoryObjects& story) {
    // Stable, so objects with the same anchor keep their order in the list.
    std::ranges::stable_sort(story.floating_objects, {}, &CFExportObject::place);
}

}  // namespace

void ExportObjects::CollectObjects() {
    CollectDocumentFrame();
    for (const ExportSectionRecord& record : context_.sections.records) {
        // Added even for a section without headers or footers, so that the index here stays that
        // of the section's record.
        PerHeaderFooter<StoryObjects>& stories = headers_footers_.emplace_back();
        for (const HeaderFooterKind kind : kHeaderFooterKinds) {
            if (!record.stories[kind]) continue;
            // A header or footer is a single block, passed as a span of one.
            stories[kind] = CollectStory({record.stories[kind], 1}, Depth::story);
            z_order_.OrderHeaderFooter(stories[kind]);
            SortByAnchor(stories[kind]);
        }
    }
    main_text_ = CollectStory(context_.document.blocks, Depth::story);
    // The document frame takes part in the stacking of the main text, so it must have been
    // collected by now.
    z_order_.OrderMainText(main_text_, document_frame_ ? &*document_frame_ : nullptr);
    SortByAnchor(main_text_);
}

void ExportObjects::CollectDocumentFrame() {
    const auto& candidates = context_.document.older_objects;
    // Only the first frame that holds blocks is used.
    const auto found = std::ranges::find_if(candidates, IsDocumentFrame);
    if (found == candidates.end()) return;

    const HostDocument frame = ReadFormattedFrame(found->body);
    HostObjectHeaderEx desc = ObjectDescFromHostRecord(*found);
    z_order_.NoteKey(desc.z_key);
    if (desc.z_key == 0) desc.z_key = std::numeric_limits<std::int32_t>::max();
    // The fit comes first, so that the border is taken off a position and size that already lie
    // within the page.
    FitToPage(desc, FirstPage(context_));
    MoveInsideBorder(desc, frame.doc_info->head.frame_border);
    document_frame_ = {.desc = desc,
                       .placement = Placement::onPage,
                       .name = std::u16string(kIgnoredObjectName),
                       .content = CFExportFrame{found->body, CollectStory(frame.blocks, Depth::insideFrame)}};
}

StoryObjects ExportObjects::CollectStory(std::span<const HostTextBlock> blocks, Depth depth) {
    StoryObjects story;
    for (std::size_t index = 0; index < blocks.size(); ++index) {
        CollectInlineObjects(blocks[index], index, depth, story);
        // Inside a frame only inline objects are collected.
        if (depth == Depth::story) CollectFloatingObjects(blocks[index], index, story);
    }
    return story;
}

// Each object is tied to its own character, so one that is left out or passed over moves no other.
void ExportObjects::CollectInlineObjects(const HostTextBlock& block, std::size_t index, Depth depth,
                                         StoryObjects& story) {
    for (const InlineObject& entry : block.objects) {
        // An entry at position 0 ends the list: nothing after it in this block is read.
        if (entry.position == 0) return;
        CFExportObject object{.desc = ObjectDescFromBlockObject(entry), .place = {index, entry.position}};
        // Tested before the name is registered, so an object left out here does not use up a name.
        if (ShowsNothing(object, entry.payload)) continue;
        RegisterObjectName(object, block.StringAt(object.desc.name));
        if (CollectContent(object, entry.payload, depth)) story.inline_objects.push_back(std::move(object));
    }
}

void ExportObjects::CollectFloatingObjects(const HostTextBlock& block, std::size_t index, StoryObjects& story) {
    for (const PositionedObject& entry : block.positioned_objects) {
        CFExportObject object{
            .desc = entry.header, .placement = Placement::floating, .place = {index, entry.header.anchor}};
        if (ShowsNothing(object, entry.payload)) continue;
        // The key is noted even if CollectContent then leaves the object out.
        z_order_.NoteKey(object.desc.z_key);
        RegisterObjectName(object, block.StringAt(object.desc.name));
        if (CollectContent(object, entry.payload, Depth::story)) story.floating_objects.push_back(std::move(object));
    }
}

// False for a picture that has to be left out.
bool ExportObjects::CollectContent(CFExportObject& object, ByteView payload, Depth depth) {
    const auto show = [&](std::optional<CFExportPicture> picture) {
        if (picture) object.content = std::move(*picture);
        // Moving the picture out does not empty the optional, so this still tells whether there
        // was one.
        return picture.has_value();
    };
    switch (object.desc.kind) {
    case HostObjectKind::unset:
    case HostObjectKind::picture: return show(media_.AddPicture(object.desc, payload));
    case HostObjectKind::chart: return show(media_.AddControl(object.desc, payload, NetControlKind::chart));
    case HostObjectKind::barcode: return show(media_.AddControl(object.desc, payload, NetControlKind::barcode));
    case HostObjectKind::ole:
        if (const std::optional<ByteView> storage = IsOleItemRecord(payload)) {
            object.content = media_.WriteOleEmbedding(object.desc, *storage);
        } else {
            object.content = UnknownOleItem();
        }
        break;
    case HostObjectKind::frame:
        // Stops the recursion after one level. A frame within a frame stays in the list with no
        // content, as does an object of a kind without a case here.
        if (depth == Depth::insideFrame) break;
        // The frame keeps only a view of its payload, so the host document's bytes must outlive
        // the collected objects.
        object.content = CFExportFrame{payload, CollectStory(ReadFormattedFrame(payload).blocks, Depth::insideFrame)};
        break;
    default: break;
    }
    return true;
}

// A name that is empty, taken, or looks like one of the filter's own gets a prefix, which the import takes off again.
void ExportObjects::RegisterObjectName(CFExportObject& object, std::u16string_view host_name) {
    const std::u16string name = KeepXmlCharacters(host_name);
    // Tells new names from old: Intern must answer an id above this count for a name it has just
    // added.
    const std::size_t known = names_.Strings().size();
    if (!IsIgnoredObjectName(name) && !IsIdObjectName(name)) object.id = names_.Intern(name);
    while (object.id <= known) object.id = names_.Intern(MakeIdObjectName(name, ++made_names_));
    object.name = names_.At(object.id);
}

}  // namespace qn
