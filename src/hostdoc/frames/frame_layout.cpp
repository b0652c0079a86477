#include "hostdoc/frames/frame_layout.h"

#include <algorithm>

#include "hostdoc/records/object_records.h"

namespace qn {
namespace {

Point TopLeft(const Edges& edges) {
    return {edges.left, edges.top};
}

Edges MovedTo(const Edges& edges, Point corner) {
    return {corner.x, corner.y, corner.x + edges.Width(), corner.y + edges.Height()};
}

Edges Union(const Edges& a, const Edges& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

Edges Maximum(const Edges& a, const Edges& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// A document centres a line on the shape's edge; the host draws it inside.
void GrowByBorder(FrameRecord& frame) {
    if (!frame.HasText() || !frame.stroked) return;
    const std::int64_t border = frame.border_width;
    frame.extents.left -= border / 2;
    frame.extents.top -= border / 2;
    frame.extents.right += (border + 1) / 2;
    frame.extents.bottom += (border + 1) / 2;
}

struct GroupSurvey {
    bool wraps = false;
    Edges box;
    const FrameRecord* carrier = nullptr;  // of the group's wrapping
    Edges carrier_extents;
};

void PlaceGroupMembers(FrameRecord& group, Point group_offset, GroupSurvey& survey) {
    for (FrameRecord& member : group.members) {
        if (survey.wraps) member.wrap_distances = {};
        GrowByBorder(member);
        const Edges extents = MovedTo(member.extents, MemberOffset(group, group_offset, member));
        survey.box = Union(survey.box, extents);
        if (&member == survey.carrier) survey.carrier_extents = extents;
        PlaceGroupMembers(member, TopLeft(extents), survey);
    }
}

// The member that carries the group's wrapping keeps the text away from all of it. Answers the box around the members.
Edges LayOutGroup(FrameRecord& group) {
    FrameRecord* carrier = group.FirstMemberWithContent();
    GroupSurvey survey{.wraps = group.wrap != FrameWrap::none, .box = group.extents, .carrier = carrier};
    PlaceGroupMembers(group, TopLeft(group.extents), survey);
    if (survey.wraps && carrier != nullptr) {
        const Edges& inner = survey.carrier_extents;
        const Edges& outer = group.extents;
        const Edges& distances = group.wrap_distances;
        const Edges reach = {inner.left - outer.left + distances.left, inner.top - outer.top + distances.top,
                             outer.right - inner.right + distances.right,
                             outer.bottom - inner.bottom + distances.bottom};
        carrier->wrap_distances = Maximum(carrier->wrap_distances, reach);
    }
    return survey.box;
}

// Translates one frame's references and alignments into an offset from its paragraph.
class Positioner {
public:
    Positioner(const FrameRecord& frame, const Edges& box, const AnchorSurroundings& surroundings)
        : frame_(frame),
          around_(surroundings),
          page_(surroundings.page),
          width_(box.Width()),
          height_(box.Height()),
          overhang_{frame.extents.left - box.left, frame.extents.top - box.top},
          text_width_(std::max<std::int64_t>(0, std::int64_t{page_.width} - page_.left_margin - page_.right_margin)),
          column_right_(text_width_) {
        if (!around_.cell) return;
        const AnchorCell& cell = *around_.cell;
        column_left_ = cell.left + cell.borders.left + cell.margins.left;
        column_right_ = std::max(cell.left + cell.width - cell.borders.right - cell.margins.right, column_left_);
        if (frame.layout_in_cell) {
            cell_ = cell;
            cell_->borders = Maximum(cell.borders, {});
            cell_->margins = Maximum(cell.margins, {});
        }
    }

    FramePosition Position() const {
        FramePosition position;
        position.offset.x = X();
        position.alignment_flags = AlignmentFlags();
        if (cell_) KeepInsideCell(position);
        PlaceVertically(position);
        return position;
    }

private:
    std::int64_t X() const {
        switch (frame_.horizontal.reference) {
        case FrameReference::margin: return cell_ ? XFromCellMargin() : XInSpan(-column_left_, text_width_);
        case FrameReference::page:
            return cell_ ? XFromCellEdge() : XInSpan(-column_left_ - page_.left_margin, page_.width);
        case FrameReference::text: return XInColumn();
        case FrameReference::character: break;
        }
        return around_.left_indent + overhang_.x;
    }

    std::int64_t Centered(std::int64_t room) const { return (room - width_) / 2 + overhang_.x; }

    std::int64_t AtEnd(std::int64_t room) const {
        return room - width_ + overhang_.x - (frame_.is_group ? 0 : frame_.wrap_distances.right);
    }

    std::int64_t XInSpan(std::int64_t start, std::int64_t room) const {
        switch (frame_.horizontal.alignment) {
        case FrameAlignment::center: return start + Centered(room);
        case FrameAlignment::end: return start + AtEnd(room);
        default: return start + frame_.extents.left;
        }
    }

    std::int64_t XInColumn() const {
        const std::int64_t room = column_right_ - column_left_;
        switch (frame_.horizontal.alignment) {
        case FrameAlignment::start: return around_.left_indent + overhang_.x;
        case FrameAlignment::center: return Centered(room - 2 * around_.right_indent);
        case FrameAlignment::end: return room - around_.right_indent - width_ + overhang_.x;
        default: return frame_.extents.left;
        }
    }

    std::int64_t WidthInsideCellBorders() const { return cell_->width - cell_->borders.left - cell_->borders.right; }

    std::int64_t XFromCellMargin() const {
        const std::int64_t room = WidthInsideCellBorders() - cell_->margins.left - cell_->margins.right;
        switch (frame_.horizontal.alignment) {
        case FrameAlignment::start: return overhang_.x;
        case FrameAlignment::center: return Centered(room);
        case FrameAlignment::end: return AtEnd(room);
        default: return frame_.extents.left + overhang_.x;
        }
    }

    std::int64_t XFromCellEdge() const {
        const std::int64_t edge = -cell_->margins.left;
        switch (frame_.horizontal.alignment) {
        case FrameAlignment::start: return edge + overhang_.x - page_.left_margin;
        case FrameAlignment::center: return edge + Centered(WidthInsideCellBorders());
        case FrameAlignment::end: return edge + AtEnd(WidthInsideCellBorders());
        default: return edge + frame_.extents.left + overhang_.x;
        }
    }

    // The host itself can keep a single object aligned in its column.
    std::uint16_t AlignmentFlags() const {
        if (frame_.is_group || frame_.horizontal.reference != FrameReference::text) return 0;
        switch (frame_.horizontal.alignment) {
        case FrameAlignment::start: return HostObjectFlags::kAlignLeft;
        case FrameAlignment::center: return HostObjectFlags::kAlignCenter;
        case FrameAlignment::end: return HostObjectFlags::kAlignRight;
        default: return 0;
        }
    }

    void KeepInsideCell(FramePosition& position) const {
        const std::int64_t first = -cell_->margins.left;
        const std::int64_t last = first + WidthInsideCellBorders() - width_;
        std::int64_t& x = position.offset.x;
        if (x >= first && x <= last) return;
        position.alignment_flags = 0;
        if (frame_.wrap != FrameWrap::none) x = std::max(std::min(x, last), first);
    }

    void PlaceVertically(FramePosition& position) const {
        const auto [reference, alignment] = frame_.vertical;
        position.offset.y = overhang_.y;
        if (reference == FrameReference::character) return;
        if (reference == FrameReference::text) {
            if (alignment == FrameAlignment::none) position.offset.y = frame_.extents.top;
            return;
        }
        const bool from_top = alignment == FrameAlignment::none || alignment == FrameAlignment::start;
        if (from_top && cell_ && cell_->anchor_at_start) {
            position.offset.y += frame_.extents.top - (reference == FrameReference::page ? cell_->margins.top : 0);
        } else {
            position.page_y = overhang_.y + TopOnPage();
        }
    }

    std::int64_t TopOnPage() const {
        const bool in_margins = frame_.vertical.reference == FrameReference::margin;
        const std::int64_t top = in_margins ? page_.top_margin : 0;
        const std::int64_t bottom = std::int64_t{page_.height} - (in_margins ? page_.bottom_margin : 0);
        switch (frame_.vertical.alignment) {
        case FrameAlignment::start: return top;
        case FrameAlignment::center: return (bottom - top - height_) / 2;
        case FrameAlignment::end: return bottom - height_;
        default: return top + frame_.extents.top;
        }
    }

    const FrameRecord& frame_;
    const AnchorSurroundings& around_;
    const PageGeometry& page_;
    std::int64_t width_ = 0;
    std::int64_t height_ = 0;
    Point overhang_;  // how far a group's members reach past its left and top edges
    std::int64_t text_width_ = 0;
    std::int64_t column_left_ = 0;
    std::int64_t column_right_ = 0;
    std::optional<AnchorCell> cell_;  // when the frame is laid out in it
};

}  // namespace

FramePosition LayOutFrame(FrameRecord& frame, const AnchorSurroundings& surroundings) {
    GrowByBorder(frame);
    const Edges box = frame.is_group ? LayOutGroup(frame) : frame.extents;
    return Positioner(frame, box, surroundings).Position();
}

Point MemberOffset(const FrameRecord& group, Point group_offset, const FrameRecord& member) {
    return {group_offset.x + member.extents.left - group.child_origin.x,
            group_offset.y + member.extents.top - group.child_origin.y};
}

}  // namespace qn
