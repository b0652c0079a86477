#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/vocabulary/values.h"
#include "base/xml/node.h"
#include "export/properties/colors.h"
#include "export/style_table.h"
#include "hostdoc/records/format_records.h"

namespace qn {

// The character formatting of a run.
struct RunFormat {
    const FontRec& font;
    std::uint32_t color = kHostAutoColor;
    std::uint32_t background = kHostNoBackground;
    std::int16_t baseline = 0;
    std::uint16_t language = 0;
    bool no_proofing = false;
};

// A face without an allocation.
class FaceText {
public:
    explicit FaceText(const FontRec& font) : units_(font.FaceUnits()) {}

    std::u16string_view View() const;
    bool operator==(const FaceText& other) const { return View() == other.View(); }

private:
    using Units = std::array<char16_t, FontRec::kFaceSize>;
    Units units_{};
};

// What one w:rPr says, decided before anything is written, so that two runs can be told apart by what they show.
struct RunMarkup {
    using Switch = std::optional<bool>;

    std::optional<FaceText> faces;
    Switch bold;
    Switch bold_twin;
    Switch italic;
    Switch italic_twin;
    Switch strike;
    bool no_proof = false;
    std::optional<ColorText> color;
    std::optional<int> position;
    std::optional<int> size;
    std::optional<int> size_twin;
    std::optional<ST_Underline> underline;
    std::optional<ColorText> shading;
    Switch right_to_left;
    std::u16string_view language;  // empty for none

    bool operator==(const RunMarkup&) const = default;
};

// Fills the w:rPr of runs. One serves a whole export, for it remembers the tag of each language.
class RunPropertyWriter {
public:
    // Appends the run's w:rPr, with what differs from the style of the run's paragraph, or everything when there is
    // none. Nothing when it would be empty.
    void WriteRunProps(CXmlNode parent, const RunFormat& run, const ExportStyleEntry* paragraph_style);

    // Whether the two runs get the same w:rPr. Such runs read back as one.
    bool WritesAlike(const RunFormat& first, const RunFormat& second, const ExportStyleEntry* paragraph_style);

private:
    // What decides a run's markup beside its font: its format and the style of its paragraph.
    struct RunKey {
        const ExportStyleEntry* paragraph_style = nullptr;
        std::uint32_t color = kHostAutoColor;
        std::uint32_t background = kHostNoBackground;
        std::int16_t baseline = 0;
        std::uint16_t language = 0;
        bool no_proofing = false;

        bool operator==(const RunKey&) const = default;
    };

    // A run whose markup has been decided, with a copy of its font: a RunFormat only refers to it.
    struct DecidedRun {
        RunKey key;
        FontRec font;
        RunMarkup markup;
        bool is_empty = true;

        bool Matches(const RunKey& other_key, const FontRec& other_font) const;
    };

    static RunKey KeyOf(const RunFormat& run, const ExportStyleEntry* paragraph_style);

    // A walk asks about each run once for every w:r that it writes with it, and compares it with the next one first.
    const DecidedRun& Decide(const RunFormat& run, const ExportStyleEntry* paragraph_style);

    std::u16string_view LanguageTagOf(const RunFormat& run);
    const std::u16string& GetLanguageTag(std::uint16_t language);

    std::unordered_map<std::uint16_t, std::u16string> language_tags_;  // empty for a language without a tag
    std::array<std::optional<DecidedRun>, 2> recent_;                  // the two runs asked about last
    std::size_t last_ = 0;                                             // the index of the latest
};

// Fills the w:rPr of a style with what differs from its base.
void WriteStyleRunProps(CXmlNode rPr, const ExportStyleEntry& style);

// Whether that w:rPr names the style's face. A character style may keep a face that it does not give.
bool WritesStyleFace(const ExportStyleEntry& style);

// Appends a w:rPr that gives the paragraph mark the size of a FontRec::height.
void WriteParagraphMarkSize(CXmlNode pPr, std::int16_t height);

// Sets the four faces of a w:rFonts.
void SetFaces(CXmlNode rFonts, std::u16string_view face);

}  // namespace qn
