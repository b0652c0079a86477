#include "import/fields/bookmark_references.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "base/text_cursor.h"
#include "hostdoc/host_params.h"
#include "hostdoc/records/field_types.h"
#include "hostdoc/text/prop_bag.h"
#include "import/fields/field_reader.h"
#include "import/fields/instruction.h"

namespace qn {
namespace {

// Fields whose result the host replaces with one of its own, or shows as a link.
bool HasNoResultOfItsOwn(FieldType type) {
    switch (type) {
    case FieldType::ask:
    case FieldType::hyperlink:
    case FieldType::numPages:
    case FieldType::page:
    case FieldType::set:
    case FieldType::symbol: return true;
    default: return false;
    }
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

// A mark is handed on at most once, from a name that a word processor made to one that a person gave.
const std::u16string* MarkInPlace(const TextMap<std::u16string>& marks, std::u16string_view name) {
    const auto found = marks.find(name);
    if (found == marks.end()) return nullptr;
    const auto handed_on = marks.find(found->second);
    return handed_on != marks.end() ? &handed_on->second : &found->second;
}

}  // namespace

bool IsInternalBookmark(std::u16string_view name) {
    constexpr auto kPrefixes = std::to_array<std::u16string_view>({u"_Hlk", u"_Hlt", u"_Ref", u"_Toc"});
    const auto continues = [name](std::u16string_view prefix) {
        return name.size() > prefix.size() && WideEqualNoCaseN(name, prefix, prefix.size());
    };
    return std::ranges::any_of(kPrefixes, continues) || EqualNoCase(name, u"_GoBack");
}

// The names begin with an underscore, which the XML of a document otherwise seldom holds, and are ASCII.
bool MayNameInternalBookmark(std::string_view xml) {
    constexpr auto kNamesAfterUnderscore = std::to_array<std::string_view>({"goback", "hlk", "hlt", "ref", "toc"});
    const auto begins_with = [](std::string_view text, std::string_view lower) {
        return text.size() >= lower.size() &&
               std::ranges::equal(text.substr(0, lower.size()), lower, {}, [](char c) { return LowerAscii(c); });
    };
    for (std::size_t at = xml.find('_'); at != xml.npos; at = xml.find('_', at + 1)) {
        const std::string_view rest = xml.substr(at + 1);
        if (std::ranges::any_of(kNamesAfterUnderscore, [&](std::string_view name) { return begins_with(rest, name); }))
            return true;
    }
    return false;
}

// The elements that the content parse reads for text; properties, drawings and deletions are passed over.
void BookmarkReferences::OnElement() {
    switch (parser_.WordElement()) {
    case Element::body:
    case Element::customXml:
    case Element::document:
    case Element::dir:
    case Element::bdo:
    case Element::ftr:
    case Element::hdr:
    case Element::ins:
    case Element::moveTo:
    case Element::p:
    case Element::r:
    case Element::sdtContent:
    case Element::smartTag:
    case Element::tbl:
    case Element::tc:
    case Element::tr: parser_.DescendSameHandler(); break;
    case Element::sdt: Enclose(); break;
    case Element::fldChar: OnFldChar(); break;
    case Element::fldSimple: OnFldSimple(); break;
    case Element::hyperlink: OnHyperlink(); break;
    case Element::instrText:
        if (!open_fields_.empty() && !open_fields_.back().in_result)
            parser_.ReadText(Bind<&BookmarkReferences::AppendInstruction>(this));
        break;
    case Element::t:
        if (ShowsText()) parser_.ReadText(Bind<&BookmarkReferences::OnText>(this));
        break;
    case Element::br:
    case Element::cr:
    case Element::noBreakHyphen:
    case Element::sym:
    case Element::tab: pending_has_text_ |= ShowsText(); break;
    default: break;
    }
}

void BookmarkReferences::OnFldChar() {
    const auto value = parser_.Attributes().FindWordAttribute(Attribute::fldCharType);
    const auto type = value ? value->ParseEnum<ST_FldCharType>() : std::nullopt;
    if (type == ST_FldCharType::begin) {
        open_fields_.push_back({.counts = !IsEnclosed()});
        ++instructions_;
        return;
    }
    if (open_fields_.empty() || (type != ST_FldCharType::separate && type != ST_FldCharType::end)) return;
    OpenField& field = open_fields_.back();
    if (!std::exchange(field.in_result, true)) {
        --instructions_;
        field.encloses = ReadInstruction(field.instruction, field.counts);
        if (field.encloses) ++enclosing_fields_;
    }
    if (type != ST_FldCharType::end) return;
    if (field.encloses) --enclosing_fields_;
    const bool counts = field.counts;
    open_fields_.pop_back();
    if (counts) FinishPendingName();
}

// A simple field's children are its result.
void BookmarkReferences::OnFldSimple() {
    if (const auto instruction = parser_.Attributes().FindWordAttribute(Attribute::instr))
        ReadInstruction(instruction->Text(), !IsEnclosed());
    Enclose();
}

// An anchor beside a relationship is a place in the target, not a bookmark.
void BookmarkReferences::OnHyperlink() {
    std::u16string anchor;
    bool has_target = false;
    for (AttributeIterator& attributes = parser_.Attributes(); attributes.NextAttribute();) {
        if (attributes.NameIn(Namespace::r) == Attribute::id) has_target |= !attributes.Value().Text().empty();
        if (attributes.WordAttribute() == Attribute::anchor) anchor = attributes.Value().Text();
    }
    if (!has_target && !IsEnclosed()) {
        pending_name_ = std::move(anchor);
        pending_has_text_ = false;
    }
    Enclose();
}

void BookmarkReferences::Enclose() {
    ++enclosures_;
    parser_.Descend(Bind<&BookmarkReferences::OnElement>(this), Bind<&BookmarkReferences::EndEnclosure>(this));
}

void BookmarkReferences::EndEnclosure() {
    --enclosures_;
    if (!IsEnclosed()) FinishPendingName();
}

void BookmarkReferences::OnText(std::u16string_view text) {
    pending_has_text_ |= !text.empty();
}

bool BookmarkReferences::ReadInstruction(std::u16string_view instruction, bool counts) {
    const auto [keyword, arguments] = SplitInstruction(instruction);
    FieldType type = FieldTypeFromName(keyword);
    if (IsContentControl(type)) type = FieldType::unknown;
    std::u16string_view name;
    if (type == FieldType::unknown && !keyword.empty() && params_.accepts_fields) {
        // A bookmark name alone is short for REF.
        type = FieldType::ref;
        name = keyword;
    } else if (IsReference(type)) {
        TextCursor text(arguments);
        if (text.Peek() != u'\\') name = text.TakeArgument();
    }
    const bool becomes_host_field = fields_.IsFieldTypeEnabled(type);
    if (counts && becomes_host_field && !name.empty()) names_.emplace(name);
    if (counts && type == FieldType::hyperlink && (becomes_host_field || params_.accepts_hyperlink_fields)) {
        const LinkInstruction link = ParseHyperlinkInstruction(arguments);
        if (link.target.empty()) pending_name_ = link.anchor;
        pending_has_text_ = false;
    }
    return becomes_host_field || HasNoResultOfItsOwn(type);
}

// The host keeps a link only when it shows text.
void BookmarkReferences::FinishPendingName() {
    if (pending_has_text_ && !pending_name_.empty()) names_.insert(std::move(pending_name_));
    pending_name_.clear();
    pending_has_text_ = false;
}

std::optional<std::u16string_view> NamedBookmark(const BagItem& item) {
    if (item.kind == HostFieldKind::anchorLink) return item.Text();
    if (item.kind != HostFieldKind::generic) return std::nullopt;
    const auto name = FindNameInData(item.data);
    if (!name) return std::nullopt;
    return std::u16string_view(item.data).substr(name->offset, name->length);
}

bool PointAtMarkInPlace(BagItem& item, const TextMap<std::u16string>& marks) {
    if (item.kind == HostFieldKind::anchorLink) {
        const std::u16string* target = MarkInPlace(marks, item.Text());
        if (target == nullptr) return false;
        item.data = BagItem::WithText(item.id, item.kind, *target).data;
        return true;
    }
    if (item.kind != HostFieldKind::generic) return false;
    const auto name = FindNameInData(item.data);
    if (!name) return false;
    const std::u16string* target =
        MarkInPlace(marks, std::u16string_view(item.data).substr(name->offset, name->length));
    if (target == nullptr) return false;
    item.data.replace(name->offset, name->length, *target);
    return true;
}

}  // namespace qn
