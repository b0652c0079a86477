#include "import/features/drawings/frame_builder.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "base/numeric.h"
#include "hostdoc/objects/object_names.h"
#include "hostdoc/text/string_table.h"
#include "import/features/document_properties.h"
#include "import/fields/host_fields.h"
#include "import/parser.h"
#include "import/properties/run_committer.h"
#include "import/sections.h"
#include "import/story.h"

namespace qn {
namespace {

bool Fit32Bits(std::initializer_list<std::int64_t> values) {
    return std::ranges::all_of(values, [](std::int64_t value) { return std::in_range<std::int32_t>(value); });
}

bool HasUsableCoordinates(const FrameRecord& frame) {
    const Edges& edges = frame.extents;
    return Fit32Bits({edges.left, edges.top, edges.right, edges.bottom, edges.Width(), edges.Height(),
                      frame.child_origin.x, frame.child_origin.y});
}

// From one axis of a group's child space to the space that the group itself is in.
class AxisScale {
public:
    AxisScale(std::int64_t size, std::int64_t child_size) : size_(size), child_size_(child_size) {}

    // Rounds halves away from zero.
    void Apply(std::int64_t& value) const {
        if (child_size_ < 1) return;
        const std::int64_t product = value * size_;
        value = (product + (product < 0 ? -child_size_ : child_size_) / 2) / child_size_;
    }

private:
    std::int64_t size_ = 0;
    std::int64_t child_size_ = 0;
};

void ScaleChildSpace(FrameRecord& group, const AxisScale& across, const AxisScale& down) {
    across.Apply(group.child_origin.x);
    down.Apply(group.child_origin.y);
    for (FrameRecord& member : group.members) {
        across.Apply(member.extents.left);
        across.Apply(member.extents.right);
        down.Apply(member.extents.top);
        down.Apply(member.extents.bottom);
        ScaleChildSpace(member, across, down);
    }
    std::erase_if(group.members, [](const FrameRecord& member) { return !HasUsableCoordinates(member); });
}

void EndGroup(OpenFrame& group) {
    ScaleChildSpace(group.record, {group.size.x, group.child_size.x}, {group.size.y, group.child_size.y});
    group.hidden = group.record.members.empty() || !HasUsableCoordinates(group.record);
}

bool StandsInTextFlow(const OpenFrame& frame) {
    if (frame.is_member || frame.offset.x != 0 || frame.offset.y != 0) return false;
    const bool at_character = frame.record.horizontal.reference == FrameReference::character &&
                              frame.record.vertical.reference == FrameReference::character;
    return at_character || (frame.may_be_inline && !frame.wrap_given);
}

}  // namespace

void OpenFrame::MoveBy(Point distance) {
    const Point moved = {offset.x + distance.x, offset.y + distance.y};
    if (Fit32Bits({moved.x, moved.y})) {
        offset = moved;
    } else {
        hidden = true;
    }
}

void OpenFrame::HideUnlessSized() {
    if (size.x <= 0 || size.y <= 0 || !Fit32Bits({size.x, size.y})) hidden = true;
}

void OpenFrame::SetWrap(FrameWrap wrap) {
    record.wrap = wrap;
    wrap_given = true;
}

void OpenFrame::SetPicture(PictureRecord picture) {
    record.picture = std::move(picture);
    record.shape_type = ShapeType::picture;
    record.captured_content.clear();
}

OpenFrame& FrameBuilder::BeginFrame() {
    OpenFrame& frame = open_.emplace_back();
    frame.is_member = open_.size() > 1;
    frame.record.section_index = Narrow<std::int32_t>(context_.sections.CurrentIndex());
    return frame;
}

OpenFrame& FrameBuilder::BeginGroup() {
    OpenFrame& group = BeginFrame();
    group.record.is_group = true;
    group.hidden = open_.size() > kMaxGroupDepth;
    return group;
}

OpenFrame FrameBuilder::TakeCurrent() {
    OpenFrame frame = std::move(open_.back());
    open_.pop_back();
    return frame;
}

void FrameBuilder::FinishObject() {
    CheckHiddenName();
    OpenFrame frame = TakeCurrent();
    FinishFrame(frame);
    if (frame.hidden) return;
    if (frame.is_member) {
        Current().record.members.push_back(std::move(frame.record));
    } else if (!IsTooLowForHeader(frame)) {
        Anchor(std::move(frame.record));
    }
}

void FrameBuilder::CheckHiddenName() {
    if (IsIgnoredObjectName(context_.names.At(Current().record.name_index))) Current().hidden = true;
}

void FrameBuilder::FinishFrame(OpenFrame& frame) const {
    FrameRecord& record = frame.record;
    if (frame.fill_picture && !record.picture && !record.is_group && record.captured_content.empty()) {
        frame.SetPicture(std::move(*frame.fill_picture));
    }
    record.extents = {frame.offset.x, frame.offset.y, frame.offset.x + frame.size.x, frame.offset.y + frame.size.y};
    if (!HasUsableCoordinates(record)) frame.hidden = true;
    if (record.is_group && !frame.hidden) EndGroup(frame);

    record.is_inline = StandsInTextFlow(frame);
    record.vml_id = record.name_index;
    record.name_index = UnwrapIdObjectName(context_.names, record.name_index);
    // Only a header that came from the host has a wrapping that means to the host what it says.
    if (context_.story.mode == StoryMode::headerFooter && !context_.properties.written_by_this_filter) {
        record.wrap = FrameWrap::none;
    }
}

// Watermarks and page backgrounds are kept in headers, but do not belong to them.
bool FrameBuilder::IsTooLowForHeader(const OpenFrame& frame) const {
    return context_.story.mode == StoryMode::headerFooter && frame.limited_in_header &&
           !frame.record.FitsHeight(context_.sections.Current().page_height / 2);
}

void FrameBuilder::Anchor(FrameRecord frame) {
    CTextBuffer& buffer = context_.story.buffer;
    const std::int32_t section_index = frame.section_index;
    buffer.Anchors().push_back({buffer.Length() + 1, frames_.Add(std::move(frame)), section_index});
}

void FrameBuilder::OnTextBoxChild() {
    const Parser& parser = context_.parser;
    if (parser.WordElement() != Element::txbxContent && parser.NameIn(Namespace::wne) != Element::txbxContent) return;
    // The host has no frames inside frames.
    if (!context_.story.IsTextBox()) context_.parser.CaptureSubtree(Bind<&FrameBuilder::StoreCapturedText>(this));
}

void FrameBuilder::StoreCapturedText(std::string_view xml) {
    Current().record.captured_content = xml;
}

void FrameBuilder::AppendInlinePicture(PictureRecord picture, std::u16string_view hyperlink) {
    CTextBuffer& buffer = context_.story.buffer;
    const bool is_link = !hyperlink.empty() && !context_.host_fields.IsOpen();
    if (is_link) context_.host_fields.OpenNamed(HostFieldKind::externalLink, hyperlink);
    buffer.Append(kObjectAnchor);
    context_.runs.CommitFormatRun();
    if (is_link) context_.host_fields.Close();
    picture.position = buffer.Length();
    buffer.Pictures().push_back(std::move(picture));
}

}  // namespace qn
