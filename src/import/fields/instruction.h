#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "hostdoc/records/format_records.h"

// The grammar of field instructions: a keyword, then arguments and switches such as \h or \* MERGEFORMAT.

namespace qn {

struct FieldInstruction {
    std::u16string_view keyword;  // as written; empty when there is none
    std::u16string_view arguments;
};

FieldInstruction SplitInstruction(std::u16string_view instruction);

// The arguments as the host stores them: each argument, or switch with its arguments, ended by a NUL.
std::u16string TokenizeArguments(std::u16string_view arguments);

// The number format that a \* switch asks for.
std::optional<HostListKind> FieldNumberFormat(std::u16string_view arguments);

struct LinkInstruction {
    std::u16string target;
    std::u16string anchor;
};

LinkInstruction ParseHyperlinkInstruction(std::u16string_view arguments);

struct SymbolInstruction {
    char16_t character = 0;
    std::u16string_view font;  // empty: that of the run
    std::int32_t size = 0;     // half-points; 0: that of the run
};

// Nothing without a usable character code.
std::optional<SymbolInstruction> ParseSymbolInstruction(std::u16string_view arguments);

}  // namespace qn
