/*
 * Keeps the table of faces that an export names. The constructor's defaults and the font records
 * both end in RegisterExportFont, which looks a face up by its ASCII lower-case form, so Arial and
 * ARIAL are one entry. The first spelling and pitch stay; only the charset can change later.
 */
#include "export/font_list.h"

#include <algorithm>
#include <utility>

#include "base/charset.h"
#include "base/text.h"
#include "hostdoc/text/string_table.h"

namespace qn {
namespace {

bool IsDefaultOrSymbol(std::uint8_t charset) {
    return charset == kDefaultCharset || charset == kSymbolCharset;
}

bool IsEastAsian(std::uint8_t charset) {
    return charset == kShiftJisCharset || charset == kHangulCharset || charset == kGb2312Charset ||
           charset == kBig5Charset;
}

// Of the charsets in which a face is used, the table keeps the one that says most about the font.
bool Replaces(std::uint8_t charset, std::uint8_t stored) {
    if (IsDefaultOrSymbol(charset)) return true;
    // An ANSI or East Asian charset gives way to what is stored if that already says more: ANSI
    // then Shift-JIS ends as Shift-JIS, while Shift-JIS then ANSI stays Shift-JIS.
    return (charset == kAnsiCharset || IsEastAsian(charset)) && !IsDefaultOrSymbol(stored) && !IsEastAsian(stored);
}

}  // namespace

FontList::FontList() {
    RegisterExportFont({u"Arial", kAnsiCharset, FontRec::kSwiss | FontRec::kVariablePitch});
    RegisterExportFont({u"Times New Roman", kAnsiCharset, FontRec::kRoman | FontRec::kVariablePitch});
    RegisterExportFont({std::u16string(kSymbolFace), kSymbolCharset, FontRec::kRoman | FontRec::kVariablePitch});
}

void FontList::RegisterFontRecord(const FontRec& font) {
    RegisterExportFont({font.Face(), font.charset, font.pitch_and_family});
}

std::u16string_view FontList::RegisteredFace(const FontRec& font) const {
    auto folded = font.FaceUnits();
    const std::size_t length = UpToTerminator({folded.data(), folded.size()}).size();
    std::ranges::transform(folded, folded.begin(), LowerAscii);
    const auto found = by_folded_face_.find(std::u16string_view(folded.data(), length));
    if (found == by_folded_face_.end()) return {};
    return found->second->face;
}

void FontList::RegisterExportFont(ExportFont font) {
    if (font.face.empty()) return;
    // A new key maps to null, which marks the face as new. The stored pointers stay good because
    // fonts_ is a deque that only grows at its end.
    ExportFont*& stored = by_folded_face_[ToLowerAscii(font.face)];
    if (!stored) {
        stored = &fonts_.emplace_back(std::move(font));
    } else if (Replaces(font.charset, stored->charset)) {
        stored->charset = font.charset;
    }
}

}  // namespace qn
