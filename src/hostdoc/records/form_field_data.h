#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hostdoc/records/field_types.h"

namespace qn {

enum class TextInputType : std::uint8_t { regular, number, date, currentDate, currentTime, calculated };

std::optional<TextInputType> FindTextInputType(std::u16string_view word);
std::u16string_view WordOf(TextInputType type);

// The settings of a text field, check box or drop-down: w:ffData in a package, the form-field text in the host.
struct FormFieldData {
    // A drop-down has at most 25 entries, so this index selects none.
    static constexpr std::int32_t kNoResult = 25;

    struct Hint {
        std::u16string text;
        bool names_auto_text = false;
    };

    std::u16string name;
    std::u16string entry_macro;
    std::u16string exit_macro;
    Hint help;
    Hint status;
    bool enabled = true;
    bool calculate_on_exit = false;

    std::u16string default_text;
    std::u16string format;
    TextInputType text_type = TextInputType::regular;
    std::int32_t max_length = 0;

    bool automatic_size = true;
    std::int32_t size = 0;  // half-points

    std::vector<std::u16string> list_entries;

    // 0 or 1 for a check box, the index of an entry for a drop-down.
    std::int32_t default_value = 0;
    std::int32_t result = kNoResult;
};

// The form-field text follows the keyword in the field's data. It is a list of items such as `w:size w:val="20"`,
// each ended by a NUL.
std::u16string BuildFormFieldText(FieldType type, const FormFieldData& field);
FormFieldData ParseFormFieldText(FieldType type, std::u16string_view text);

}  // namespace qn
