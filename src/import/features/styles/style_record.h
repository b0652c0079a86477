#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "base/vocabulary/builtin_styles.h"
#include "base/vocabulary/values.h"
#include "hostdoc/records/format_records.h"
#include "import/properties/char_format.h"
#include "import/properties/para_format.h"
#include "import/properties/property_token_list.h"
#include "import/table_flags.h"

namespace qn {

// The place of a style in the StyleSheet, from 1.
using StyleIndex = std::uint32_t;
inline constexpr StyleIndex kNoStyle = 0;

using TableBand = ST_TblStyleOverrideType;

struct ConditionalStyle {
    TableBand band = TableBand::wholeTable;
    std::uint32_t bit = 0;
};

// The bands that depend on the place in the table. Each wins over those before it, and all over the whole-table band.
inline constexpr std::array<ConditionalStyle, 12> kConditionalStyleOrder{{
    {TableBand::band1Horz, cnf_style::kOddHBand},
    {TableBand::band2Horz, cnf_style::kEvenHBand},
    {TableBand::band1Vert, cnf_style::kOddVBand},
    {TableBand::band2Vert, cnf_style::kEvenVBand},
    {TableBand::firstCol, cnf_style::kFirstColumn},
    {TableBand::lastCol, cnf_style::kLastColumn},
    {TableBand::firstRow, cnf_style::kFirstRow},
    {TableBand::lastRow, cnf_style::kLastRow},
    {TableBand::nwCell, cnf_style::kFirstRowFirstColumn},
    {TableBand::neCell, cnf_style::kFirstRowLastColumn},
    {TableBand::swCell, cnf_style::kLastRowFirstColumn},
    {TableBand::seCell, cnf_style::kLastRowLastColumn},
}};

// One w:style.
struct StyleRecord {
    std::u16string id;
    std::u16string name;
    std::u16string based_on_id;
    std::u16string next_id;
    std::optional<ST_StyleType> type = ST_StyleType::paragraph;  // nothing for an unknown type
    bool is_default = false;
    std::optional<std::uint16_t> builtin_number;

    // Once the StyleSheet is resolved, `paragraph` and `run` include what the bases say (see their MergeBase).
    PropertyTokenList properties;
    std::map<TableBand, PropertyTokenList> bands;

    // Once the StyleSheet is resolved, these include the document defaults and the bases.
    StyleIndex based_on = kNoStyle;
    CParaFormat para_format;
    CCharFormat char_format;

    // A style that the host does not get has the number of the default paragraph style.
    std::uint16_t host_style_id = 0;

    bool IsCharacterStyle() const { return type == ST_StyleType::character; }
    bool IsParagraphStyle() const { return type == ST_StyleType::paragraph; }
    bool GivesBackground() const { return (properties.run.given & HostStyleRecord::kBackground) != 0; }

    // The host has its own idea of "no character style".
    bool GoesToHost() const {
        return IsParagraphStyle() || (IsCharacterStyle() && builtin_number != kDefaultParagraphFontStyleNumber);
    }

    const PropertyTokenList* Band(TableBand band) const {
        const auto found = bands.find(band);
        return found == bands.end() ? nullptr : &found->second;
    }

    // Calls visit(band, properties), in order, for each band of the style that the cnf_style bits select.
    template <class Visit>
    void ForEachConditionalBand(std::uint32_t bits, Visit visit) const {
        if (bands.empty()) return;
        for (const ConditionalStyle& conditional : kConditionalStyleOrder) {
            if ((bits & conditional.bit) == 0) continue;
            if (const PropertyTokenList* list = Band(conditional.band)) visit(conditional.band, *list);
        }
    }
};

}  // namespace qn
