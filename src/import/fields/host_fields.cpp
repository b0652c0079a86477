/*
 * Opens, closes and withdraws the one current field of a story, and keeps its bag entry and its id
 * in step with the runs. Open commits the text before the field, then sets the current field that
 * later runs take on. EndFieldRun and Remove commit the last of those runs before Close clears it.
 * A field that ends without a run gets an empty one if the caller and the position allow it;
 * otherwise its entry and id are taken back.
 */
#include "import/fields/host_fields.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "import/fields/bookmark_references.h"
#include "import/properties/run_committer.h"
#include "import/story.h"

namespace qn {

bool HostFields::OpenNamed(HostFieldKind kind, std::u16string_view name) {
    std::u16string data;
    data.reserve(name.size() + 1);
    data.append(name).push_back(u'\0');
    return Open(kind, 0, std::move(data));
}

bool HostFields::OpenWithParameter(HostFieldKind kind, std::int32_t parameter) {
    return Open(kind, parameter, {});
}

bool HostFields::OpenGeneric(FieldType type, std::u16string_view tokens, std::uint8_t state) {
    std::u16string data(KeywordOf(type));
    // Each token brings its own NUL, so the one added last closes the list with an empty token.
    data.append(1, u'\0').append(tokens).append(1, u'\0');
    if (!Open(HostFieldKind::generic, 0, std::move(data), state)) return false;
    is_content_control_ = IsContentControl(type);
    return true;
}

bool HostFields::Open(HostFieldKind kind, std::int32_t parameter, std::u16string data, std::uint8_t state) {
    // Checked before anything changes, so a failed call leaves the story as it was. One more step
    // would wrap the id to 0, which stands for no field.
    if (last_id_ == std::numeric_limits<FieldId>::max()) return false;
    // Must come before current_ is set, or the text in front would be committed as part of the new
    // field.
    runs_.CommitFormatRun();
    current_ = {++last_id_, kind, state};
    BagItem item{current_.id, kind, parameter, std::move(data)};
    // The item is moved away in the next step, so its bookmark name is taken now.
    if (const auto name = NamedBookmark(item)) named_bookmarks_.emplace(*name);
    story_.buffer.SetBagEntry(std::move(item), state);
    return true;
}

bool HostFields::EndFieldRun(WhenEmpty when_empty) {
    runs_.CommitFormatRun();
    if (!IsOpen()) return false;
    if (!LastRunCarriesField()) PlaceEmptyField(when_empty);
    // Asked again, as PlaceEmptyField may have given the field a run. If not, the next field gets
    // the same id.
    const bool kept = LastRunCarriesField();
    if (!kept) {
        story_.buffer.RemoveBagEntry(current_.id);
        --last_id_;
    }
    Close();
    return kept;
}

void HostFields::Remove() {
    // Text still pending has to become a run first, so that the removal below reaches it too.
    runs_.CommitFormatRun();
    if (!IsOpen()) return;
    story_.buffer.RemoveBagIdFromRuns(current_.id);
    if (current_.id == last_id_) --last_id_;
    Close();
}

void HostFields::Close() {
    current_ = {};
    is_content_control_ = false;
}

void HostFields::ReformatLastMarker() {
    CTextBuffer& buffer = story_.buffer;
    const FormatRun* last = buffer.LastRun();
    if (IsOpen() || last == nullptr || last->length != 0) return;
    const RunField field = buffer.FieldOf(last->attributes.field);
    if (field.id == 0 || buffer.CommittedLength() != buffer.Length()) return;
    // Made current for a moment so that the new empty run carries the same field; the merge then
    // joins it with the old one.
    current_ = field;
    runs_.CommitFormatRun(true);
    Close();
    buffer.MergeLastRuns();
}

// The host allows one empty run at a position. A word processor's own bookmark, which is most often named by nothing,
// gives it up to a field.
void HostFields::PlaceEmptyField(WhenEmpty when_empty) {
    if (when_empty == WhenEmpty::drop || story_.has_final_mark) return;
    const FormatRun* last = story_.buffer.LastRun();
    if (last == nullptr || last->length != 0) {
        runs_.CommitFormatRun(true);
    } else if (when_empty != WhenEmpty::mark && last->attributes.field == 0) {
        story_.buffer.SetFieldOfLastRun(current_.id);
    } else if (when_empty != WhenEmpty::markOrShare && IsInternalMark(last->attributes.field)) {
        story_.buffer.RemoveBagEntry(last->attributes.field);
        story_.buffer.SetFieldOfLastRun(current_.id);
        // With the format now in force, as where the place was free.
        runs_.CommitFormatRun(true);
        story_.buffer.MergeLastRuns();
    } else if (when_empty == WhenEmpty::keep) {
        // The one case that adds a character to the story; the blank is committed at once, while
        // the field is still current.
        story_.buffer.Append(u' ');
        runs_.CommitFormatRun();
    }
}

bool HostFields::IsInternalMark(FieldId id) const {
    const BagItem* item = story_.buffer.Content().bag.Find(id);
    return item != nullptr && item->kind == HostFieldKind::bookmark && IsInternalBookmark(item->Text());
}

// Needs an open field: with an id of 0 it would hold for a run that belongs to none.
bool HostFields::LastRunCarriesField() const {
    const FormatRun* last = story_.buffer.LastRun();
    return last != nullptr && last->attributes.field == current_.id;
}

}  // namespace qn
