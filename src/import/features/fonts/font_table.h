#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "hostdoc/records/format_records.h"
#include "platform/fonts.h"

namespace qn {

inline constexpr std::u16string_view kDefaultFace = u"Times New Roman";

struct FontEntry {
    // A regular font of 10 points.
    explicit FontEntry(std::u16string_view face = {});

    // Cuts the face to leave room for its terminator.
    void SetFace(std::u16string_view face) { record.SetFace(face.substr(0, FontRec::kFaceSize - 1)); }
    bool IsSignatureKnown() const;

    FontRec record;
    platform::FontSignature signature;
};

// Every font that the document names. It only grows; an index counts from 0.
class FontTable {
public:
    explicit FontTable(platform::FontSource source = platform::RealizeFont) : source_(source) {}

    const FontEntry& operator[](std::uint32_t index) const { return entries_.at(index); }

    // The first font of that name, whatever its charset.
    std::uint32_t FindOrAddFont(std::u16string_view face);

    // The first font with the face and the charset of `font`.
    std::uint32_t FindOrAddCurrentFont(const FontEntry& font);

    // The font of that name that is best fit for symbols. Counts from 1, as InsertSymbolChar does.
    std::uint32_t FindOrAddSymbolFont(std::u16string_view face);

    // Appends the font in the form that the host expects.
    std::uint32_t CommitFontEntry(FontEntry font);

    // The font of text that names none.
    std::uint32_t FindOrAddDefaultFont();

private:
    // The first font of each charset among those of one face, in the order of the table, and the last ANSI one.
    struct Family {
        std::vector<std::uint32_t> firsts;
        std::optional<std::uint32_t> last_ansi;
    };

    const Family* FindFamily(std::u16string_view face) const;
    void ProbeFontSignature(FontEntry& font) const;

    platform::FontSource source_;
    std::vector<FontEntry> entries_;
    TextMap<Family> families_;        // by face in upper case
    TextMap<std::uint32_t> by_name_;  // as the document spells it
};

}  // namespace qn
