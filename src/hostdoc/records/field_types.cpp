/*
 * Translates between field numbers and their keywords, and adds or removes the quotation marks
 * around instruction arguments. One table gives the keyword by number. A second holds the same
 * numbers sorted by keyword at compile time, so that a name can be found by binary search without
 * any setup at run time. Both depend on the keyword table having its entries at the places that
 * FieldType numbers.
 */
#include "hostdoc/records/field_types.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/numeric.h"
#include "base/text.h"

namespace qn {
namespace {

// clang-format off
constexpr std::array<std::u16string_view, kFieldTypeCount> kKeywords = {
    /*   0 */ u"", u"", u"", u"REF", u"XE",
    /*   5 */ u"FTNREF", u"SET", u"IF", u"INDEX", u"TC",
    /*  10 */ u"STYLEREF", u"RD", u"SEQ", u"TOC", u"INFO",
    /*  15 */ u"TITLE", u"SUBJECT", u"AUTHOR", u"KEYWORDS", u"COMMENTS",
    /*  20 */ u"LASTSAVEDBY", u"CREATEDATE", u"SAVEDATE", u"PRINTDATE", u"REVNUM",
    /*  25 */ u"EDITTIME", u"NUMPAGES", u"NUMWORDS", u"NUMCHARS", u"FILENAME",
    /*  30 */ u"TEMPLATE", u"DATE", u"TIME", u"PAGE", u"=",
    /*  35 */ u"QUOTE", u"INCLUDE", u"PAGEREF", u"ASK", u"FILLIN",
    /*  40 */ u"DATA", u"NEXT", u"NEXTIF", u"SKIPIF", u"MERGEREC",
    /*  45 */ u"DDE", u"DDEAUTO", u"GLOSSARY", u"PRINT", u"EQ",
    /*  50 */ u"GOTOBUTTON", u"MACROBUTTON", u"AUTONUMOUT", u"AUTONUMLGL", u"AUTONUM",
    /*  55 */ u"IMPORT", u"LINK", u"SYMBOL", u"EMBED", u"MERGEFIELD",
    /*  60 */ u"USERNAME", u"USERINITIALS", u"USERADDRESS", u"BARCODE", u"DOCVARIABLE",
    /*  65 */ u"SECTION", u"SECTIONPAGES", u"INCLUDEPICTURE", u"INCLUDETEXT", u"FILESIZE",
    /*  70 */ u"FORMTEXT", u"FORMCHECKBOX", u"NOTEREF", u"TOA", u"TA",
    /*  75 */ u"MERGESEQ", u"", u"PRIVATE", u"DATABASE", u"AUTOTEXT",
    /*  80 */ u"COMPARE", u"ADDIN", u"SUBSCRIBER", u"FORMDROPDOWN", u"ADVANCE",
    /*  85 */ u"DOCPROPERTY", u"DISPLAYNFC", u"CONTROL", u"HYPERLINK", u"AUTOTEXTLIST",
    /*  90 */ u"LISTNUM", u"HTMLCONTROL", u"BIDIOUTLINE", u"ADDRESSBLOCK", u"GREETINGLINE",
    /*  95 */ u"SHAPE", u"CITATION", u"BIBLIOGRAPHY", u"SDTCELL", u"SDTRUN",
    /* 100 */ u"SDTBLOCK", u"SDTROW",
};
// clang-format on

constexpr std::u16string_view KeywordAt(FieldType type) {
    // There is no range check, so the number must be below kFieldTypeCount.
    return kKeywords[ToUnderlying(type)];
}

// Numbers without a keyword (0, 1, 2 and 76) sort to the front as empty strings; FieldTypeFromName
// turns empty names away before it searches, so it never returns one of them.
constexpr auto kTypesByKeyword = [] {
    std::array<FieldType, kFieldTypeCount> types{};
    for (std::size_t i = 0; i < types.size(); ++i) types[i] = static_cast<FieldType>(i);
    std::ranges::sort(types, {}, KeywordAt);
    return types;
}();

constexpr std::size_t kLongestKeyword = std::ranges::max(kKeywords, {}, &std::u16string_view::size).size();

}  // namespace

std::u16string_view KeywordOf(FieldType type) {
    return KeywordAt(type);
}

FieldType FieldTypeFromName(std::u16string_view name) {
    const std::u16string_view trimmed = TrimSpaces(name);
    std::array<char16_t, kLongestKeyword> folded{};
    // The length check also protects the buffer, which has room for just the longest keyword, the
    // 14 letters of INCLUDEPICTURE.
    if (trimmed.empty() || trimmed.size() > folded.size()) return FieldType::unknown;
    std::ranges::transform(trimmed, folded.begin(), UpperAscii);
    const std::u16string_view keyword(folded.data(), trimmed.size());
    const auto found = std::ranges::lower_bound(kTypesByKeyword, keyword, {}, KeywordAt);
    // The search gives the first keyword not below the name, which need not be equal to it: "pag"
    // lands on PAGE and must still come out as unknown.
    return found != kTypesByKeyword.end() && KeywordAt(*found) == keyword ? *found : FieldType::unknown;
}

std::u16string QuoteFieldArgument(std::u16string_view text) {
    std::u16string quoted;
    AppendFieldArgument(quoted, text);
    return quoted;
}

std::u16string_view WithoutQuotes(std::u16string_view token) {
    // A lone quotation mark is both first and last, so the size test is what keeps it as it is.
    // Escapes inside the quotation marks stay in the result.
    const bool quoted = token.size() >= 2 && token.front() == u'"' && token.back() == u'"';
    return quoted ? token.substr(1, token.size() - 2) : token;
}

void AppendFieldArgument(std::u16string& instruction, std::u16string_view text) {
    constexpr std::u16string_view kEscaped = u"\\\"";
    instruction += u'"';
    // After each cut the text starts with the character just escaped, so the next search begins at
    // 1 to pass over it. For a"b the loop adds a and a backslash, and the rest, "b, is added after
    // it.
    for (std::size_t end = text.find_first_of(kEscaped); end != text.npos; end = text.find_first_of(kEscaped, 1)) {
        instruction.append(text.substr(0, end)) += u'\\';
        text.remove_prefix(end);
    }
    instruction.append(text) += u'"';
}

}  // namespace qn
