#include "import/fields/bookmark_reader.h"

#include <optional>
#include <utility>

#include "base/text.h"
#include "import/fields/bookmark_references.h"
#include "import/fields/field_reader.h"
#include "import/fields/host_fields.h"
#include "import/parser.h"
#include "import/story.h"

namespace qn {
namespace {

enum class NameRank : std::uint8_t { lastEdit, wordProcessors, persons };

NameRank RankOf(std::u16string_view name) {
    if (!IsInternalBookmark(name)) return NameRank::persons;
    return EqualNoCase(name, kLastEditBookmark) ? NameRank::lastEdit : NameRank::wordProcessors;
}

}  // namespace

void BookmarkReader::OnBookmarkStart() {
    std::optional<std::int32_t> id;
    std::u16string name;
    for (AttributeIterator& attributes = parser_.Attributes(); attributes.NextAttribute();) {
        switch (attributes.WordAttribute()) {
        case Attribute::id: id = attributes.Value().ParseInt32().value_or(0); break;
        case Attribute::name: name = attributes.Value().Text(); break;
        default: break;
        }
    }
    if (!id || name.empty()) return;
    const auto [id_entry, is_new_id] = ids_.insert(*id);
    if (!is_new_id) return;
    const auto [kept_name, is_new_name] = marks_.Read(std::move(name));
    if (!is_new_name) {
        ids_.erase(id_entry);
        return;
    }
    ReadNewBookmark(*kept_name);
}

void BookmarkReader::ReadNewBookmark(const std::u16string& name) {
    if (host_fields_.IsOpen()) return;
    if (!host_fields_.OpenNamed(HostFieldKind::bookmark, name)) return;
    if (!host_fields_.EndFieldRun(HostFields::WhenEmpty::markOrShare)) return RememberMarkInPlace(name);
    marks_.AddMark(name);
    // A run that put nothing into the text, such as one that only anchors a floating shape, leaves the mark where the
    // paragraph starts, and so with the paragraph mark's format.
    const CTextBuffer& buffer = story_.buffer;
    story_.paragraph.bookmark_before_text =
        story_.paragraph.has_mark_format && buffer.Length() == buffer.LastParagraphEnd();
}

// The host has one mark for a place, which may be another bookmark's. A name that a person gave the place is the one
// that the mark keeps, rather than one that a word processor made; and any name rather than that of the last edit,
// which a word processor moves on its own.
void BookmarkReader::RememberMarkInPlace(const std::u16string& name) {
    const BagItem* mark = LastMark();
    if (mark == nullptr) return;
    if (RankOf(name) <= RankOf(mark->Text())) {
        marks_.AddUnmarked(name, mark->Text());
        return;
    }
    BagItem renamed = BagItem::WithText(mark->id, mark->kind, name);
    marks_.Rename(mark->Text(), name);
    story_.buffer.RemoveBagEntry(renamed.id);
    story_.buffer.SetBagEntry(std::move(renamed));
}

bool BookmarkReader::EndsWithInternalMark() const {
    const BagItem* mark = LastMark();
    return mark != nullptr && IsInternalBookmark(mark->Text());
}

bool BookmarkReader::IsBookmark(FieldId id) const {
    return story_.buffer.FieldOf(id).kind == HostFieldKind::bookmark;
}

const BagItem* BookmarkReader::LastMark() const {
    const FormatRun* last = story_.buffer.LastRun();
    if (last == nullptr || last->length != 0 || !IsBookmark(last->attributes.field)) return nullptr;
    return story_.buffer.Content().bag.Find(last->attributes.field);
}

void BookmarkReader::FixBookmarkAtParagraphEnd() {
    const FormatRun* last = story_.buffer.LastRun();
    if (!fields_.HasOpenField() && last != nullptr && IsBookmark(last->attributes.field)) {
        host_fields_.ReformatLastMarker();
    }
}

}  // namespace qn
