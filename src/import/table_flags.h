#pragma once

#include <cstdint>

namespace qn {

class AttributeIterator;

// The bits of w:tblLook, with the values that its w:val gives them.
namespace table_look {
inline constexpr std::uint32_t kFirstRow = 0x0020;
inline constexpr std::uint32_t kLastRow = 0x0040;
inline constexpr std::uint32_t kFirstColumn = 0x0080;
inline constexpr std::uint32_t kLastColumn = 0x0100;
inline constexpr std::uint32_t kNoHBand = 0x0200;
inline constexpr std::uint32_t kNoVBand = 0x0400;
}  // namespace table_look

// The bits of w:cnfStyle, with the values that its w:val gives them: the table-style bands that apply.
namespace cnf_style {
inline constexpr std::uint32_t kLastRowFirstColumn = 0x0001;
inline constexpr std::uint32_t kLastRowLastColumn = 0x0002;
inline constexpr std::uint32_t kFirstRowFirstColumn = 0x0004;
inline constexpr std::uint32_t kFirstRowLastColumn = 0x0008;
inline constexpr std::uint32_t kEvenHBand = 0x0010;
inline constexpr std::uint32_t kOddHBand = 0x0020;
inline constexpr std::uint32_t kEvenVBand = 0x0040;
inline constexpr std::uint32_t kOddVBand = 0x0080;
inline constexpr std::uint32_t kLastColumn = 0x0100;
inline constexpr std::uint32_t kFirstColumn = 0x0200;
inline constexpr std::uint32_t kLastRow = 0x0400;
inline constexpr std::uint32_t kFirstRow = 0x0800;
}  // namespace cnf_style

std::uint32_t ReadTblLook(AttributeIterator& attributes);

}  // namespace qn
