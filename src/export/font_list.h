#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "base/text.h"
#include "hostdoc/records/format_records.h"

namespace qn {

struct ExportFont {
    std::u16string face;
    std::uint8_t charset = 0;
    std::uint8_t pitch_and_family = 0;
};

// The fonts that an export names, once each, in the order met. It starts with Arial, Times New Roman and Symbol.
class FontList {
public:
    FontList();

    // A record without a face is passed over.
    void RegisterFontRecord(const FontRec& font);

    // The record's face as it was first spelled; empty when it is not registered. Valid as long as the list.
    std::u16string_view RegisteredFace(const FontRec& font) const;

    const std::deque<ExportFont>& Fonts() const { return fonts_; }

private:
    void RegisterExportFont(ExportFont font);

    std::deque<ExportFont> fonts_;
    TextMap<ExportFont*> by_folded_face_;
};

}  // namespace qn
