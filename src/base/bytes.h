#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/error.h"
#include "platform/packed.h"

namespace qn {

using Bytes = std::vector<std::uint8_t>;

// A type whose bytes are its value: an integer, or a struct of Packed fields.
template <class T>
concept Record = std::is_trivially_copyable_v<T> && std::has_unique_object_representations_v<T>;

// The window through which untrusted bytes are read. A read that would leave it fails the call with
// ResultCode::failure; ask Has() first where damage means something else.
class ByteView {
public:
    constexpr ByteView() = default;
    constexpr ByteView(const std::uint8_t* data, std::size_t size) : bytes_(data, size) {}
    constexpr ByteView(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    ByteView(const Bytes& bytes) : bytes_(bytes) {}

    constexpr const std::uint8_t* data() const { return bytes_.data(); }
    constexpr std::size_t size() const { return bytes_.size(); }
    constexpr bool empty() const { return bytes_.empty(); }
    constexpr const std::uint8_t* begin() const { return data(); }
    constexpr const std::uint8_t* end() const { return data() + size(); }

    constexpr bool Has(std::uint64_t offset, std::uint64_t count) const {
        return offset <= size() && count <= size() - offset;
    }

    ByteView Sub(std::uint64_t offset, std::uint64_t count) const {
        Require(Has(offset, count));
        return bytes_.subspan(offset, count);
    }

    ByteView From(std::uint64_t offset) const { return Sub(offset, size() - offset); }

    template <Record T>
    T Read(std::uint64_t offset = 0) const {
        T value;
        std::memcpy(&value, Sub(offset, sizeof value).data(), sizeof value);
        return value;
    }

    template <Record T>
    std::vector<T> ReadArray(std::uint64_t offset, std::uint64_t count) const {
        return ReadElements<std::vector<T>>(offset, count);
    }

    std::u16string ReadText(std::uint64_t offset, std::uint64_t units) const {
        return ReadElements<std::u16string>(offset, units);
    }

    std::string_view Chars() const { return {reinterpret_cast<const char*>(data()), size()}; }

private:
    template <class Container>
    Container ReadElements(std::uint64_t offset, std::uint64_t count) const {
        using Value = typename Container::value_type;
        Require(count <= size() / sizeof(Value));
        const ByteView source = Sub(offset, count * sizeof(Value));
        Container elements(count, Value{});
        if (count != 0) std::memcpy(elements.data(), source.data(), source.size());
        return elements;
    }

    std::span<const std::uint8_t> bytes_;
};

// The bytes of one record.
template <Record T>
ByteView BytesOf(const T& record) {
    return {reinterpret_cast<const std::uint8_t*>(&record), sizeof record};
}

// The bytes of the elements of a vector, string or span.
template <class Range>
    requires Record<typename Range::value_type>
ByteView BytesOfElements(const Range& range) {
    return {reinterpret_cast<const std::uint8_t*>(range.data()), range.size() * sizeof(typename Range::value_type)};
}

// Reads a ByteView front to back.
class ByteReader {
public:
    explicit ByteReader(ByteView bytes) : rest_(bytes) {}

    ByteView Rest() const { return rest_; }

    ByteView Take(std::uint64_t count) {
        const ByteView taken = rest_.Sub(0, count);
        rest_ = rest_.From(count);
        return taken;
    }

    template <Record T>
    T Read() {
        return Take(sizeof(T)).template Read<T>();
    }

    template <Record T>
    std::vector<T> ReadArray(std::uint64_t count) {
        std::vector<T> records = rest_.ReadArray<T>(0, count);
        Take(count * sizeof(T));
        return records;
    }

private:
    ByteView rest_;
};

inline void AppendBytes(Bytes& out, ByteView bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

template <Record T>
void AppendRecord(Bytes& out, const T& record) {
    AppendBytes(out, BytesOf(record));
}

// Overwrites a record that was appended earlier, once its sizes or counts are known.
template <Record T>
void PatchRecord(Bytes& out, std::size_t offset, const T& record) {
    Require(ByteView(out).Has(offset, sizeof record));
    std::memcpy(out.data() + offset, &record, sizeof record);
}

}  // namespace qn
