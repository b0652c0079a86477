/*
 * Turns a wp:anchor or wp:inline into a frame or an inline picture. BeginFrame opens a frame, the
 * attributes and children fill it in, and the graphic itself goes to the picture or the shape
 * reader according to its URI. The end handler then decides what is left: an anchor stays a frame,
 * with a picture if it shows one, while an inline graphic mostly gives up its frame and becomes a
 * character. What must last from one handler to the next is held in object_,
 * position_is_horizontal_ and position_text_, so these are set before the children that need them.
 */
#include "import/features/drawings/anchor_reader.h"

#include <optional>
#include <utility>

#include "base/text.h"
#include "base/units.h"
#include "hostdoc/objects/object_names.h"

namespace qn {
namespace {

constexpr FrameAxis kFromPage = {FrameReference::page};

// The host cannot measure from inside a margin, so such a frame is aligned at that margin.
FrameAxis HorizontalAxis(AttrValue relative_from) {
    // A missing or unknown reference means the page. Inside is treated as left and outside as
    // right, without regard to odd and even pages.
    switch (relative_from.ParseEnum<ST_RelFromH>().value_or(ST_RelFromH::page)) {
    case ST_RelFromH::character: return {FrameReference::character};
    case ST_RelFromH::column: return {FrameReference::text};
    case ST_RelFromH::margin: return {FrameReference::margin};
    case ST_RelFromH::insideMargin:
    case ST_RelFromH::leftMargin: return {FrameReference::margin, FrameAlignment::start};
    case ST_RelFromH::outsideMargin:
    case ST_RelFromH::rightMargin: return {FrameReference::margin, FrameAlignment::end};
    default: return kFromPage;
    }
}

// As for the horizontal axis, with the line in the place of the character and the paragraph in
// that of the column.
FrameAxis VerticalAxis(AttrValue relative_from) {
    switch (relative_from.ParseEnum<ST_RelFromV>().value_or(ST_RelFromV::page)) {
    case ST_RelFromV::line: return {FrameReference::character};
    case ST_RelFromV::paragraph: return {FrameReference::text};
    case ST_RelFromV::margin: return {FrameReference::margin};
    case ST_RelFromV::insideMargin:
    case ST_RelFromV::topMargin: return {FrameReference::margin, FrameAlignment::start};
    case ST_RelFromV::outsideMargin:
    case ST_RelFromV::bottomMargin: return {FrameReference::margin, FrameAlignment::end};
    default: return kFromPage;
    }
}

// ST_AlignH and ST_AlignV differ only in the names of their two edges.
template <class Align>
std::optional<FrameAlignment> ParseAlignment(std::u16string_view text, Align start) {
    // With `start` as left, "left" and "inside" give start, "right" and "outside" give end.
    // Unknown text gives nothing, so the caller can keep the alignment it has.
    const std::optional<Align> align = FindValue<Align>(text);
    if (!align) return std::nullopt;
    if (align == Align::center) return FrameAlignment::center;
    return align == start || align == Align::inside ? FrameAlignment::start : FrameAlignment::end;
}

std::int64_t ParseDistance(AttrValue value) {
    // At 635 EMU to a twip, 114300 becomes 180. A negative or unreadable distance counts as 0.
    return EmuToTwips(value.ParseUInt32().value_or(0));
}

void ReadSideDistance(AttributeIterator& attributes, Edges& distances) {
    // Looks only at the current attribute, so the caller has to loop; a side that is not named
    // keeps its distance.
    if (attributes.Name() == Attribute::distL) distances.left = ParseDistance(attributes.Value());
    if (attributes.Name() == Attribute::distR) distances.right = ParseDistance(attributes.Value());
}

void ReadVerticalDistance(AttributeIterator& attributes, Edges& distances) {
    if (attributes.Name() == Attribute::distT) distances.top = ParseDistance(attributes.Value());
    if (attributes.Name() == Attribute::distB) distances.bottom = ParseDistance(attributes.Value());
}

}  // namespace

AnchorReader::AnchorReader(const DrawingContext& context, FrameBuilder& frames, ObjectParts& parts)
    : context_(context),
      parser_(context.parser),
      frames_(frames),
      doc_pr_(context, frames, parts),
      properties_(context, frames),
      pictures_(context, frames, parts, doc_pr_, properties_),
      shapes_(context, frames, doc_pr_, properties_, pictures_) {}

void AnchorReader::BeginDrawing() {
    parser_.Descend(Bind<&AnchorReader::OnAnchorOrInline>(this));
}

void AnchorReader::OnAnchorOrInline() {
    const Element element = parser_.NameIn(Namespace::wp);
    if (element != Element::anchor && element != Element::inline_) return;
    // Clears what the drawing before left behind. The link is taken only to be dropped: EndAnchor
    // and the early return of EndInline do not take it, and it could otherwise end up on the next
    // inline picture.
    object_ = {};
    pictures_.Discard();
    doc_pr_.TakeHyperlink();
    OpenFrame& frame = frames_.BeginFrame();
    if (element == Element::anchor) {
        ReadAnchorAttributes(frame);
        parser_.Descend(Bind<&AnchorReader::OnAnchorChild>(this), Bind<&AnchorReader::EndAnchor>(this));
    } else {
        // These replace the settings a new frame starts with, before any child is read.
        frame.may_be_inline = true;
        frame.limited_in_header = false;
        frame.record.stroked = false;
        parser_.Descend(Bind<&AnchorReader::OnInlineChild>(this), Bind<&AnchorReader::EndInline>(this));
    }
}

void AnchorReader::ReadAnchorAttributes(OpenFrame& frame) {
    AttributeIterator& attributes = parser_.Attributes();
    // All attributes are handled in one pass, because the cursor cannot go back for a second
    // search.
    while (attributes.NextAttribute()) {
        switch (attributes.Name()) {
        case Attribute::behindDoc: frame.record.behind_text = IsOn(attributes.Value()); break;
        case Attribute::layoutInCell: frame.record.layout_in_cell = IsOn(attributes.Value()); break;
        // Must be known before the children, since ReadSimplePosition does nothing without it.
        case Attribute::simplePos: object_.uses_simple_position = IsOn(attributes.Value()); break;
        case Attribute::hidden: frame.hidden = IsOn(attributes.Value()); break;
        case Attribute::relativeHeight: frame.record.z_order = attributes.Value().ParseUInt32().value_or(0); break;
        default:
            ReadSideDistance(attributes, frame.record.wrap_distances);
            ReadVerticalDistance(attributes, frame.record.wrap_distances);
            break;
        }
    }
}

void AnchorReader::EndAnchor() {
    OpenFrame& frame = frames_.Current();
    if (!frame.hidden && pictures_.ShowsImage(frame.record)) frame.SetPicture(TakePicture());
    // Reached for hidden frames too, so that each frame begun for an anchor is also finished.
    frames_.FinishObject();
}

// Any graphic that is not a shape takes a character, so that a chart or diagram at least leaves its box, and so does a
// shape that shows a picture.
void AnchorReader::EndInline() {
    const OpenFrame& frame = frames_.Current();
    // A hidden object, or a shape without a picture, ends as a frame and puts no character in the
    // text.
    if (frame.hidden || (object_.is_shape && !pictures_.ShowsImage(frame.record))) return frames_.FinishObject();
    // Comes before TakeCurrent, because the size of the picture is read from the current frame.
    PictureRecord picture = TakePicture();
    // The frame is given up here and only its name lives on, in the picture.
    picture.name_index = UnwrapIdObjectName(context_.names, frames_.TakeCurrent().record.name_index);
    frames_.AppendInlinePicture(std::move(picture), doc_pr_.TakeHyperlink());
}

PictureRecord AnchorReader::TakePicture() {
    PictureRecord picture = pictures_.TakePicture(frames_.Current().size);
    // A lock on the picture itself or on the graphic frame is enough; neither can undo the other.
    picture.no_move = picture.no_move || object_.locks.no_move;
    picture.no_resize = picture.no_resize || object_.locks.no_resize;
    return picture;
}

void AnchorReader::OnAnchorChild() {
    switch (parser_.NameIn(Namespace::wp)) {
    case Element::simplePos: ReadSimplePosition(); break;
    case Element::positionH:
    case Element::positionV: ReadPosition(); break;
    case Element::wrapNone: frames_.Current().SetWrap(FrameWrap::none); break;
    case Element::wrapSquare:
    case Element::wrapTight:
    case Element::wrapThrough:
    case Element::wrapTopAndBottom: ReadWrap(); break;
    // What an anchor shares with an inline object, such as its size, its properties and the
    // graphic, is read there.
    default: OnInlineChild(); break;
    }
}

void AnchorReader::OnInlineChild() {
    // For a hidden object the graphic is never entered, so no picture or shape is read for it.
    if (frames_.Current().hidden) return;
    if (parser_.NameIn(Namespace::a) == Element::graphic) {
        return parser_.Descend(Bind<&AnchorReader::OnGraphicData>(this));
    }
    switch (parser_.NameIn(Namespace::wp)) {
    case Element::extent:
        // Without a readable extent the size is zero.
        frames_.Current().size = ToTwips(ReadExtentPair(parser_.Attributes()).value_or(Point()));
        break;
    case Element::docPr: doc_pr_.ReadDocPr(); break;
    case Element::cNvGraphicFramePr: parser_.Descend(Bind<&AnchorReader::OnGraphicFrameLocks>(this)); break;
    default: break;
    }
}

void AnchorReader::ReadSimplePosition() {
    if (!object_.uses_simple_position) return;
    OpenFrame& frame = frames_.Current();
    // Simple coordinates are measured from the page on both axes.
    frame.record.horizontal = frame.record.vertical = kFromPage;
    AttributeIterator& attributes = parser_.Attributes();
    while (attributes.NextAttribute()) {
        const std::int32_t twips = attributes.Value().ParseCoordinateAsTwips().value_or(0);
        if (attributes.Name() == Attribute::x) frame.offset.x = twips;
        if (attributes.Name() == Attribute::y) frame.offset.y = twips;
    }
}

void AnchorReader::ReadWrap() {
    // wrapSquare reads all four distances, wrapTight and wrapThrough only left and right,
    // wrapTopAndBottom only top and bottom. A distance given here replaces the one from the
    // anchor's own attributes; the rest stay.
    const bool at_sides = parser_.Name() != Element::wrapTopAndBottom;
    const bool follows_outline = parser_.Name() == Element::wrapTight || parser_.Name() == Element::wrapThrough;
    OpenFrame& frame = frames_.Current();
    frame.SetWrap(at_sides ? FrameWrap::around : FrameWrap::topAndBottom);
    AttributeIterator& attributes = parser_.Attributes();
    while (attributes.NextAttribute()) {
        if (at_sides) ReadSideDistance(attributes, frame.record.wrap_distances);
        if (!follows_outline) ReadVerticalDistance(attributes, frame.record.wrap_distances);
    }
}

void AnchorReader::OnGraphicFrameLocks() {
    // Kept in object_ until TakePicture adds them to the picture's own.
    if (parser_.NameIn(Namespace::a) == Element::graphicFrameLocks) object_.locks = ReadLocks(parser_.Attributes());
}

void AnchorReader::OnGraphicData() {
    if (parser_.NameIn(Namespace::a) != Element::graphicData) return;
    const auto uri = parser_.Attributes().FindAttribute(Attribute::uri);
    // Strict URIs are mapped to their transitional twins first, so one case serves both. With a
    // missing or unknown URI nothing is entered and is_shape stays false, which is how an inline
    // chart still gets its character.
    switch (uri ? ToTransitional(FindNamespace(ToUtf8(uri->Text()))) : Namespace::unknown) {
    case Namespace::pic: parser_.Descend(Bind<&PictureReader::OnPictureRoot>(&pictures_)); break;
    case Namespace::wps:
    case Namespace::wps2008:
        object_.is_shape = true;
        parser_.Descend(Bind<&ShapeReader::BeginShape>(&shapes_));
        break;
    case Namespace::wpg:
    case Namespace::wpg2008:
        object_.is_shape = true;
        parser_.Descend(Bind<&ShapeReader::OnGroupRoot>(&shapes_));
        break;
    default: break;
    }
}

void AnchorReader::ReadPosition() {
    // Noted for the handlers below, which see only wp:align or wp:posOffset and not which axis
    // they stand in.
    position_is_horizontal_ = parser_.Name() == Element::positionH;
    AttributeIterator& attributes = parser_.Attributes();
    const auto from = attributes.FindAttribute(Attribute::relativeFrom);
    // The search matches the name in any namespace, so the one found counts only if it shares the
    // element's namespace.
    if (from && attributes.Space() == parser_.Space()) {
        // Replaces the whole axis, alignment included, and so has to happen before wp:align is
        // read.
        PositionAxis() = position_is_horizontal_ ? HorizontalAxis(*from) : VerticalAxis(*from);
    }
    parser_.Descend(Bind<&AnchorReader::OnPositionChild>(this));
}

FrameAxis& AnchorReader::PositionAxis() {
    FrameRecord& frame = frames_.Current().record;
    return position_is_horizontal_ ? frame.horizontal : frame.vertical;
}

void AnchorReader::OnPositionChild() {
    // Both kinds of child share this buffer, so each starts with it empty.
    position_text_.clear();
    switch (parser_.NameIn(Namespace::wp)) {
    case Element::align: parser_.CollectText(position_text_, Bind<&AnchorReader::EndAlign>(this)); break;
    case Element::posOffset: parser_.CollectText(position_text_, Bind<&AnchorReader::EndPosOffset>(this)); break;
    default: break;
    }
}

void AnchorReader::EndAlign() {
    // Left and top are the start edges of their axes; text that names no alignment changes
    // nothing.
    const auto alignment = position_is_horizontal_ ? ParseAlignment(position_text_, ST_AlignH::left)
                                                   : ParseAlignment(position_text_, ST_AlignV::top);
    if (alignment) PositionAxis().alignment = *alignment;
}

void AnchorReader::EndPosOffset() {
    // Offsets are signed, unlike the distances: -457200 EMU moves the frame by -720 twips.
    // Unreadable text gives 0.
    Point& offset = frames_.Current().offset;
    (position_is_horizontal_ ? offset.x : offset.y) = EmuToTwips(AttrValue(position_text_).ParseInt32().value_or(0));
}

}  // namespace qn
