#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "platform/packed.h"

// Reading and writing the records of compound files and metafiles. Damage is an answer here, not an exception.

namespace qn::platform {

using ByteSpan = std::span<const std::uint8_t>;
using ByteVector = std::vector<std::uint8_t>;

// Both take from the front of `rest`, or answer nothing when it is too short.
inline std::optional<ByteSpan> TakeBytes(ByteSpan& rest, std::size_t count) {
    if (count > rest.size()) return std::nullopt;
    const ByteSpan taken = rest.first(count);
    rest = rest.subspan(count);
    return taken;
}

template <class T>
std::optional<T> Take(ByteSpan& rest) {
    const std::optional<ByteSpan> bytes = TakeBytes(rest, sizeof(T));
    if (!bytes) return std::nullopt;
    T record;
    std::memcpy(&record, bytes->data(), sizeof record);
    return record;
}

template <class T>
ByteSpan RawBytes(const T* records, std::size_t count = 1) {
    return {reinterpret_cast<const std::uint8_t*>(records), count * sizeof(T)};
}

inline void PutBytes(ByteVector& out, ByteSpan bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

template <class T>
void Put(ByteVector& out, const T& record) {
    PutBytes(out, RawBytes(&record));
}

constexpr std::size_t DivideRoundingUp(std::size_t count, std::size_t unit) {
    return (count + unit - 1) / unit;
}

// Appends zeros up to a multiple of the unit.
inline void PadTo(ByteVector& out, std::size_t unit) {
    out.resize(DivideRoundingUp(out.size(), unit) * unit);
}

}  // namespace qn::platform
