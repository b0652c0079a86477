#include "import/fields/bookmark_references.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "base/text_cursor.h"
#include "hostdoc/records/field_types.h"
#include "hostdoc/text/prop_bag.h"
#include "import/fields/instruction.h"

namespace qn {
namespace {

bool IsReference(FieldType type) {
    return type == FieldType::ref || type == FieldType::pageRef || type == FieldType::noteRef;
}

// The bookmark that an instruction names, if any.
std::u16string_view NamedBookmark(std::u16string_view instruction) {
    const auto [keyword, arguments] = SplitInstruction(instruction);
    const FieldType type = FieldTypeFromName(keyword);
    if (IsReference(type)) {
        TextCursor text(arguments);
        return text.Peek() == u'\\' ? std::u16string_view() : text.TakeArgument();
    }
    if (type == FieldType::hyperlink) {
        const LinkInstruction link = ParseHyperlinkInstruction(arguments);
        return link.target.empty() ? link.anchor : std::u16string_view();
    }
    // A bookmark name alone is short for REF.
    return type == FieldType::unknown ? keyword : std::u16string_view();
}

// Where in the host's data of a field the name of a bookmark stands: the first argument of a reference, or the
// argument of the \l switch of a link without a target. Nothing when the field names none.
struct NameInData {
    std::size_t offset = 0;
    std::size_t length = 0;
};

std::optional<NameInData> UnquotedToken(std::size_t offset, std::u16string_view token) {
    if (token.size() >= 2 && token.front() == u'"' && token.back() == u'"')
        return NameInData{offset + 1, token.size() - 2};
    return NameInData{offset, token.size()};
}

bool IsAnchorSwitch(std::u16string_view token) {
    return token.size() > 3 && token[0] == u'\\' && (token[1] == u'l' || token[1] == u'L') && token[2] == u' ';
}

std::optional<NameInData> FindNameInData(std::u16string_view data) {
    TextCursor tokens(data);
    const FieldType type = FieldTypeFromName(tokens.TakeDelimited(u'\0'));
    if (!IsReference(type) && type != FieldType::hyperlink) return std::nullopt;
    std::optional<NameInData> anchor;
    while (!tokens.AtEnd() && tokens.Peek() != u'\0') {
        const std::size_t offset = data.size() - tokens.Rest().size();
        const std::u16string_view token = tokens.TakeDelimited(u'\0');
        if (IsReference(type)) return token.starts_with(u'\\') ? std::nullopt : UnquotedToken(offset, token);
        if (!token.starts_with(u'\\')) return std::nullopt;  // a link to a location
        if (IsAnchorSwitch(token) && !anchor) anchor = UnquotedToken(offset + 3, token.substr(3));
    }
    return anchor;
}

}  // namespace

bool IsInternalBookmark(std::u16string_view name) {
    constexpr auto kPrefixes = std::to_array<std::u16string_view>({u"_Hlk", u"_Hlt", u"_Ref", u"_Toc"});
    const auto continues = [name](std::u16string_view prefix) {
        return name.size() > prefix.size() && WideEqualNoCaseN(name, prefix, prefix.size());
    };
    return std::ranges::any_of(kPrefixes, continues) || EqualNoCase(name, u"_GoBack");
}

bool BookmarkReferences::NamesAnyOf(const TextMap<std::u16string>& bookmarks) const {
    return std::ranges::any_of(bookmarks, [this](const auto& entry) { return names_.contains(entry.first); });
}

// Every element but properties and text is looked into: a field may stand in a text box or a content control too.
void BookmarkReferences::OnElement() {
    switch (parser_.WordElement()) {
    case Element::pPr:
    case Element::rPr:
    case Element::sdtPr:
    case Element::sectPr:
    case Element::t:
    case Element::tblGrid:
    case Element::tblPr:
    case Element::tblPrEx:
    case Element::tcPr:
    case Element::trPr: break;
    case Element::fldChar: OnFldChar(); break;
    case Element::instrText:
        if (!fields_.empty() && !fields_.back().in_result)
            parser_.ReadText(Bind<&BookmarkReferences::AppendInstruction>(this));
        break;
    case Element::fldSimple:
        if (const auto instruction = parser_.Attributes().FindWordAttribute(Attribute::instr))
            AddInstruction(instruction->Text());
        parser_.DescendSameHandler();
        break;
    case Element::hyperlink:
        OnHyperlink();
        parser_.DescendSameHandler();
        break;
    default: parser_.DescendSameHandler(); break;
    }
}

void BookmarkReferences::OnFldChar() {
    const auto value = parser_.Attributes().FindWordAttribute(Attribute::fldCharType);
    const auto type = value ? value->ParseEnum<ST_FldCharType>() : std::nullopt;
    if (type == ST_FldCharType::begin) fields_.emplace_back();
    if (fields_.empty() || (type != ST_FldCharType::separate && type != ST_FldCharType::end)) return;
    if (!std::exchange(fields_.back().in_result, true)) AddInstruction(fields_.back().instruction);
    if (type == ST_FldCharType::end) fields_.pop_back();
}

// An anchor beside a relationship is a place in the target, not a bookmark.
void BookmarkReferences::OnHyperlink() {
    std::u16string anchor;
    for (AttributeIterator& attributes = parser_.Attributes(); attributes.NextAttribute();) {
        if (attributes.NameIn(Namespace::r) == Attribute::id && !attributes.Value().Text().empty()) return;
        if (attributes.WordAttribute() == Attribute::anchor) anchor = attributes.Value().Text();
    }
    if (!anchor.empty()) names_.insert(std::move(anchor));
}

void BookmarkReferences::AddInstruction(std::u16string_view instruction) {
    const std::u16string_view name = NamedBookmark(instruction);
    if (!name.empty()) names_.emplace(name);
}

bool PointAtMarkInPlace(BagItem& item, const TextMap<std::u16string>& marks) {
    if (item.kind == HostFieldKind::anchorLink) {
        const auto target = marks.find(item.Text());
        if (target == marks.end()) return false;
        item.data = BagItem::WithText(item.id, item.kind, target->second).data;
        return true;
    }
    if (item.kind != HostFieldKind::generic) return false;
    const auto name = FindNameInData(item.data);
    if (!name) return false;
    const auto target = marks.find(std::u16string_view(item.data).substr(name->offset, name->length));
    if (target == marks.end()) return false;
    item.data.replace(name->offset, name->length, target->second);
    return true;
}

}  // namespace qn
