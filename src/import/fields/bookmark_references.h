#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "base/text.h"
#include "import/parser.h"

namespace qn {

class FieldReader;
struct BagItem;
struct HostParams;

// The bookmarks that a word processor makes for its own use: targets of contents and cross-references, the last edit.
bool IsInternalBookmark(std::u16string_view name);

// Whether the bytes of a part may hold the name of such a bookmark. A part that holds none need not be read for them.
bool MayNameInternalBookmark(std::string_view xml);

// The bookmarks that the fields and links of a document name. A word processor's own bookmarks are kept only when
// something names them, and a field may come before its bookmark or stand in another story, so the main document and
// its headers and footers are read for them before any story is read for its content.
//
// Only a field or link that the host will keep counts: one that stands in the open text, not in another field, link
// or content control, in a text box, or in a deletion. A bookmark kept for any other would be named by nothing once
// the document has been there and back, and the second trip would drop it.
class BookmarkReferences {
public:
    BookmarkReferences(Parser& parser, const HostParams& params, const FieldReader& fields)
        : parser_(parser), params_(params), fields_(fields) {}

    template <class Xml>
    void Read(Xml&& xml) {
        parser_.Parse(ImportPhase::storyReferences, xml, Bind<&BookmarkReferences::OnElement>(this));
        open_fields_.clear();
        enclosures_ = instructions_ = enclosing_fields_ = 0;
    }

    bool Keeps(std::u16string_view bookmark) const {
        return !IsInternalBookmark(bookmark) || names_.contains(bookmark);
    }

private:
    // A complex field, whose instruction may come in pieces.
    struct OpenField {
        std::u16string instruction;
        bool in_result = false;
        bool counts = false;    // it stands in the open text
        bool encloses = false;  // what its result holds does not
    };

    void OnElement();
    void OnFldChar();
    void OnFldSimple();
    void OnHyperlink();
    void Enclose();
    void EndEnclosure();
    void OnText(std::u16string_view text);
    void AppendInstruction(std::u16string_view text) { open_fields_.back().instruction += text; }

    // Reads the instruction of a field whose result begins. Answers whether the field keeps what its result holds from
    // the host's fields.
    bool ReadInstruction(std::u16string_view instruction, bool counts);
    // Within an instruction, or a field or element that the host keeps, nothing counts.
    bool IsEnclosed() const { return enclosures_ > 0 || instructions_ > 0 || enclosing_fields_ > 0; }
    bool ShowsText() const { return instructions_ == 0; }
    void FinishPendingName();

    Parser& parser_;
    const HostParams& params_;
    const FieldReader& fields_;
    std::vector<OpenField> open_fields_;
    std::size_t enclosures_ = 0;        // open elements that keep what they hold from the host's fields
    std::size_t instructions_ = 0;      // open fields whose instruction is being read
    std::size_t enclosing_fields_ = 0;  // open fields in their result that keep it from the host's fields
    std::u16string pending_name_;       // of a link in the open text, which the host keeps only when it shows text
    bool pending_has_text_ = false;
    std::unordered_set<std::u16string, TextHash, std::equal_to<>> names_;
};

// The bookmark that a link or field names, if any.
std::optional<std::u16string_view> NamedBookmark(const BagItem& item);

// Points a link or field that names a bookmark without a mark of its own at the one that `marks` gives for it, whose
// mark stands in the same place. Answers whether it changed the item.
bool PointAtMarkInPlace(BagItem& item, const TextMap<std::u16string>& marks);

}  // namespace qn
