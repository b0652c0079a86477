#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "base/text.h"
#include "import/parser.h"

namespace qn {

struct BagItem;

// The bookmarks that a word processor makes for its own use: targets of contents and cross-references, the last edit.
bool IsInternalBookmark(std::u16string_view name);

// The bookmarks that the fields and links of a document name. A word processor's own bookmarks are kept only when
// something names them, and a field may come before its bookmark or stand in another story, so every story is read
// for them before the first is read for its content.
class BookmarkReferences {
public:
    explicit BookmarkReferences(Parser& parser) : parser_(parser) {}

    template <class Xml>
    void Read(Xml&& xml) {
        parser_.Parse(ImportPhase::storyReferences, xml, Bind<&BookmarkReferences::OnElement>(this));
        fields_.clear();
    }

    bool Keeps(std::u16string_view bookmark) const {
        return !IsInternalBookmark(bookmark) || names_.contains(bookmark);
    }

    // Whether a field or link names one of these.
    bool NamesAnyOf(const TextMap<std::u16string>& bookmarks) const;

private:
    void OnElement();
    void OnFldChar();
    void OnHyperlink();
    void AppendInstruction(std::u16string_view text) { fields_.back().instruction += text; }
    void AddInstruction(std::u16string_view instruction);

    // A complex field, whose instruction may come in pieces.
    struct OpenField {
        std::u16string instruction;
        bool in_result = false;
    };

    Parser& parser_;
    std::vector<OpenField> fields_;
    std::unordered_set<std::u16string, TextHash, std::equal_to<>> names_;
};

// Points a link or field that names a bookmark without a mark of its own at the one that `marks` gives for it, whose
// mark stands in the same place. Answers whether it changed the item.
bool PointAtMarkInPlace(BagItem& item, const TextMap<std::u16string>& marks);

}  // namespace qn
