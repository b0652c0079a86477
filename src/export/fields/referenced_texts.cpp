/*
 * Remembers what the REF fields of a document showed, so that a bookmark can later be stretched
 * over the same text. CollectFrom files each shown text under its bookmark's name in ASCII
 * capitals, and TakeExtent compares them with the text at the bookmark. A text counts only if it
 * was collected before the bookmark asks for it.
 */
#include "export/fields/referenced_texts.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "base/text_cursor.h"
#include "hostdoc/records/field_types.h"
#include "hostdoc/text/text_block.h"

namespace qn {
namespace {

// Switches by which a reference shows a number or a direction instead of the bookmark's text.
bool ShowsOtherThanText(std::u16string_view token) {
    constexpr std::u16string_view kSwitches = u"nprwNPRW";
    // The switch must be the whole token or be followed by a space: \n and \N match, \h does not.
    return token.size() >= 2 && token[0] == u'\\' && kSwitches.find(token[1]) != std::u16string_view::npos &&
           (token.size() == 2 || token[2] == u' ');
}

// The bookmark of a field that shows its text: a REF, whose data are tokens.
std::optional<std::u16string_view> TextReferenceOf(std::u16string_view data) {
    TextCursor tokens(data);
    if (FieldTypeFromName(tokens.TakeDelimited(u'\0')) != FieldType::ref) return std::nullopt;
    const std::u16string_view name = WithoutQuotes(tokens.TakeDelimited(u'\0'));
    // A switch in the place of the name means that the reference names no bookmark.
    if (name.empty() || name.starts_with(u'\\')) return std::nullopt;
    while (!tokens.AtEnd() && tokens.Peek() != u'\0') {
        if (ShowsOtherThanText(tokens.TakeDelimited(u'\0'))) return std::nullopt;
    }
    return name;
}

}  // namespace

void ReferencedTexts::CollectFrom(const HostTextBlock& block) {
    std::unordered_map<FieldId, std::u16string_view> references;  // by id
    for (const BagItem& item : block.bag) {
        if (item.kind != HostFieldKind::generic) continue;
        if (const auto name = TextReferenceOf(item.data)) references.try_emplace(item.id, *name);
    }
    if (references.empty()) return;

    const std::u16string_view text = block.text;
    for (auto run = block.runs.begin(); run != block.runs.end();) {
        const std::uint16_t id = run->bag_id;
        // The result of a field may be split into several runs of different format; neighbours
        // with the same id are taken as one text.
        const auto end = std::find_if(run, block.runs.end(), [id](const BlockRun& next) { return next.bag_id != id; });
        const auto reference = id == 0 ? references.end() : references.find(id);
        if (reference != references.end()) {
            const std::size_t first = run->first - 1u;
            // Runs at 5 with length 3 and at 8 with length 2 give first = 4 and a length of 8 - 1
            // + 2 - 4 = 5.
            const std::u16string_view shown = text.substr(first, (end - 1)->first - 1u + (end - 1)->length - first);
            // A bookmark is compared with text of a single paragraph, so a text that spans a
            // paragraph end is not kept.
            if (!shown.empty() && shown.find(kParagraphEnd) == shown.npos) {
                shown_[ToUpperAscii(reference->second)].emplace_back(shown);
            }
        }
        run = end;
    }
}

bool ReferencedTexts::MayCollectFrom(const std::vector<BagItem>& items) {
    return std::ranges::any_of(
        items, [](const BagItem& item) { return item.kind == HostFieldKind::generic && TextReferenceOf(item.data); });
}

std::size_t ReferencedTexts::TakeExtent(std::u16string_view name, std::u16string_view text) {
    if (shown_.empty()) return 0;  // as in most documents
    const auto found = shown_.find(ToUpperAscii(name));
    if (found == shown_.end()) return 0;
    std::size_t extent = 0;
    for (const std::u16string& shown : found->second) {
        // The longest match wins: with Table and Table 1 on file, the text Table 1 shows gives 7.
        if (shown.size() > extent && text.starts_with(shown)) extent = shown.size();
    }
    // Only the first bookmark of a name gets the text, whether it matched or not. The loop reads
    // this entry, so it is erased afterwards.
    shown_.erase(found);
    return extent;
}

}  // namespace qn
