#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace qn {

static_assert(std::endian::native == std::endian::little, "Packed stores its value in the machine's byte order");

// A little-endian integer or enumeration without alignment. A struct made of these has no padding, so it mirrors the
// bytes of a stored record.
template <class T>
class Packed {
public:
    constexpr Packed() = default;
    constexpr Packed(T value) : bytes_(std::bit_cast<Storage>(value)) {}

    constexpr operator T() const { return std::bit_cast<T>(bytes_); }
    constexpr T Get() const { return *this; }

    constexpr Packed& operator|=(T bits) { return *this = static_cast<T>(Get() | bits); }
    constexpr void ClearBits(T bits) { *this = static_cast<T>(Get() & ~bits); }

private:
    using Storage = std::array<std::uint8_t, sizeof(T)>;
    Storage bytes_{};
};

using I16 = Packed<std::int16_t>;
using U16 = Packed<std::uint16_t>;
using I32 = Packed<std::int32_t>;
using U32 = Packed<std::uint32_t>;
using U64 = Packed<std::uint64_t>;

}  // namespace qn
