/*
 * Collects a picture into one pending record, picture_, while its size and outline go straight to
 * the current frame through properties_. The handlers nest by Descend, each of them seeing the
 * children of one element, and blips, locks and the control extension all add to the same record.
 * TakePicture then moves the record out and leaves an empty one, so a picture that is not wanted
 * has to be discarded before the next one is read.
 */
#include "import/features/drawings/picture_reader.h"

#include <optional>
#include <string>
#include <utility>

#include "base/numeric.h"
#include "base/text.h"
#include "hostdoc/records/object_records.h"
#include "import/features/drawings/doc_pr_reader.h"
#include "import/features/drawings/drawing_attributes.h"
#include "import/features/drawings/frame_builder.h"
#include "import/features/drawings/object_parts.h"
#include "import/features/drawings/shape_properties_reader.h"
#include "import/parser.h"

namespace qn {
namespace {

// By name or by the host's number.
std::optional<ControlKind> ParseControlKind(AttrValue value) {
    // The value is tried both ways, and one match is enough. An empty optional equals neither
    // constant, so a value that parses as neither gives no kind.
    const auto name = value.ParseEnum<NetControlKind>();
    const auto number = value.ParseUInt32();
    if (name == NetControlKind::chart || number == ToUnderlying(HostObjectKind::chart)) return ControlKind::chart;
    if (name == NetControlKind::barcode || number == ToUnderlying(HostObjectKind::barcode)) return ControlKind::barcode;
    return std::nullopt;
}

}  // namespace

void PictureReader::OnPictureRoot() {
    if (parser_.NameIn(Namespace::pic) != Element::pic) return;
    Discard();
    parser_.Descend(Bind<&PictureReader::OnPictureChild>(this));
}

// The frame opened here is closed by FinishObject in EndGroupPicture, so the two handlers must
// stay paired.
void PictureReader::BeginGroupPicture() {
    frames_.BeginFrame();
    parser_.Descend(Bind<&PictureReader::OnPictureChild>(this), Bind<&PictureReader::EndGroupPicture>(this));
}

void PictureReader::ReadBlipFill() {
    parser_.Descend(Bind<&PictureReader::OnBlip>(this));
}

void PictureReader::EndGroupPicture() {
    // A member's size in twips is not known before its group ends.
    if (!picture_.image_part.empty() || !picture_.text.empty()) frames_.Current().SetPicture(TakePicture({}));
    // TakePicture clears the record too, but it is skipped for a member with neither image part
    // nor text. Locks or a control read for that member would otherwise pass to the next one,
    // because BeginGroupPicture does not clear.
    Discard();
    frames_.FinishObject();
}

// Must run while the frame of the picture is still current, as the drawing id comes from there.
// Discard follows the move because a moved-from record has no guaranteed content and has_image_
// must drop with it. Sizes too large for 32 bits are clamped instead of wrapping.
PictureRecord PictureReader::TakePicture(Point size) {
    PictureRecord picture = std::move(picture_);
    Discard();
    picture.width = Saturate<std::int32_t>(size.x);
    picture.height = Saturate<std::int32_t>(size.y);
    picture.drawing_id = frames_.Current().drawing_id;
    parts_.ReadImagePart(picture);
    return picture;
}

void PictureReader::Discard() {
    picture_ = {};
    has_image_ = false;
}

void PictureReader::OnPictureChild() {
    switch (parser_.NameIn(Namespace::pic)) {
    case Element::nvPicPr: parser_.Descend(Bind<&PictureReader::OnNvPicPrChild>(this)); break;
    case Element::blipFill: parser_.Descend(Bind<&PictureReader::OnBlip>(this)); break;
    case Element::spPr: properties_.ReadProperties(); break;
    default:
        if (parser_.NameIn(Namespace::a) == Element::spPr) properties_.ReadProperties();
        break;
    }
}

void PictureReader::OnBlip() {
    if (parser_.NameIn(Namespace::a) != Element::blip) return;
    AttributeIterator& attributes = parser_.Attributes();
    while (attributes.NextAttribute()) {
        const Attribute name = attributes.NameIn(Namespace::r);
        if (name != Attribute::embed && name != Attribute::link) continue;
        const auto mode = name == Attribute::embed ? ObjectParts::BlipMode::embedded : ObjectParts::BlipMode::linked;
        // A blip may carry both attributes. One that resolves is enough, and a later one that
        // fails does not take has_image_ back.
        if (parts_.ResolveBlip(attributes.Value().Text(), mode, picture_)) has_image_ = true;
    }
}

void PictureReader::OnNvPicPrChild() {
    switch (parser_.NameIn(Namespace::pic)) {
    case Element::cNvPr:
        // Zero stands for no id yet. A frame that already has one is not read again from the
        // picture's own properties.
        if (frames_.Current().drawing_id == 0) doc_pr_.ReadDocPr();
        break;
    case Element::cNvPicPr: parser_.Descend(Bind<&PictureReader::OnCNvPicPrChild>(this)); break;
    default: break;
    }
}

void PictureReader::OnCNvPicPrChild() {
    switch (parser_.NameIn(Namespace::a)) {
    case Element::picLocks: {
        const ObjectLocks locks = ReadLocks(parser_.Attributes());
        picture_.no_move = locks.no_move;
        picture_.no_resize = locks.no_resize;
        break;
    }
    case Element::extLst: parser_.Descend(Bind<&PictureReader::OnExtLstChild>(this)); break;
    default: break;
    }
}

void PictureReader::OnExtLstChild() {
    if (parser_.Name() != Element::ext) return;
    const auto uri = parser_.Attributes().FindAttribute(Attribute::uri);
    if (uri && EqualNoCase(uri->Text(), ToUtf16(kNetControlExtensionUri))) {
        parser_.Descend(Bind<&PictureReader::OnNetControl>(this));
    }
}

void PictureReader::OnNetControl() {
    if (parser_.NameIn(Namespace::qn19) != Element::NetControl) return;
    std::optional<ControlKind> kind;
    // Starts at the supported version so that a missing attribute is accepted, while an unreadable
    // one gives an empty optional and fails the check below.
    std::optional<std::uint32_t> version = NetControlRecord::kVersion;
    std::u16string id;
    AttributeIterator& attributes = parser_.Attributes();
    while (attributes.NextAttribute()) {
        if (IsRelationshipId(attributes)) id = attributes.Value().Text();
        const Attribute name = attributes.NameIn(Namespace::qn19);
        if (name == Attribute::val) kind = ParseControlKind(attributes.Value());
        if (name == Attribute::version) version = attributes.Value().ParseUInt32();
    }
    if (!kind || version != NetControlRecord::kVersion) return;
    std::u16string part = parts_.LoadControlPart(id);
    // With no part the control stays unset, and the result is an ordinary picture.
    if (!part.empty()) picture_.control = ControlData{*kind, std::move(part)};
}

}  // namespace qn
