#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

#include "base/text.h"
#include "hostdoc/records/field_types.h"
#include "hostdoc/text/run_list.h"
#include "import/fields/bookmark_references.h"

namespace qn {

class RunCommitter;
struct Story;

// Gives out the host's fields. A run belongs to at most one, so only one is open at a time; every run committed in
// the meantime carries it. The Open functions expect that none is open, and fail once the 16-bit ids of the story run
// out: the blocks of a story number its fields as one.
class HostFields {
public:
    // What becomes of a field that no run carries when it ends.
    enum class WhenEmpty {
        drop,
        mark,         // leave an empty run, unless one stands here already
        markOrShare,  // as mark, but an empty run that belongs to no field will do
        keep,         // as markOrShare, and a blank carries the field where the position is taken
    };

    HostFields(Story& story, RunCommitter& runs) : story_(story), runs_(runs) {}

    // Each story numbers its fields from 1.
    void BeginStory() { last_id_ = 0; }

    bool IsOpen() const { return current_.id != 0; }
    const RunField& Current() const { return current_; }

    // A link or a bookmark.
    bool OpenNamed(HostFieldKind kind, std::u16string_view name);
    bool OpenWithParameter(HostFieldKind kind, std::int32_t parameter);
    // `tokens` follow the keyword; each ends with a NUL.
    bool OpenGeneric(FieldType type, std::u16string_view tokens, std::uint8_t state = 0);

    // Commits the pending run and closes the field. False when the field was dropped.
    bool EndFieldRun(WhenEmpty when_empty);
    void Close();
    // Commits the pending run and takes the field off every run that carries it; their text stays.
    void Remove();

    bool IsContentControlOpen() const { return is_content_control_; }

    // The bookmarks that the links and fields opened in any story so far name, even those that were dropped again.
    const BookmarkNames& NamedBookmarks() const { return named_bookmarks_; }

    // Gives the empty field run that ends the story the character format now in force.
    void ReformatLastMarker();

private:
    bool Open(HostFieldKind kind, std::int32_t parameter, std::u16string data, std::uint8_t state = 0);
    void PlaceEmptyField(WhenEmpty when_empty);
    bool IsInternalMark(FieldId id) const;
    bool LastRunCarriesField() const;

    Story& story_;
    RunCommitter& runs_;
    RunField current_;
    bool is_content_control_ = false;
    BookmarkNames named_bookmarks_;
    FieldId last_id_ = 0;
};

}  // namespace qn
