#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/bytes.h"
#include "base/text.h"

namespace qn {

// Gives each distinct record a 1-based index, in order of arrival. Records are equal when all their bytes are.
template <Record T>
class InternTable {
public:
    std::uint32_t FindOrAdd(const T& record) {
        if (!Holds(latest_, record)) latest_ = LookUpOrAdd(record);
        return latest_;
    }

    // The record keeps its index but is no longer found: an equal one that arrives later gets a new index.
    void Retire(std::uint32_t index) {
        latest_ = 0;
        for (auto [match, end] = indexes_.equal_range(HashOf(At(index))); match != end; ++match) {
            if (match->second == index) {
                indexes_.erase(match);
                return;
            }
        }
    }

    const T& At(std::uint32_t index) const {
        Require(index >= 1 && index <= Size());
        return records_[index - 1];
    }

    std::uint32_t Size() const { return static_cast<std::uint32_t>(records_.size()); }

private:
    static std::size_t HashOf(const T& record) { return std::hash<std::string_view>{}(BytesOf(record).Chars()); }

    bool Holds(std::uint32_t index, const T& record) const {
        return index != 0 && SameBytes(BytesOf(At(index)).Chars(), BytesOf(record).Chars());
    }

    std::uint32_t LookUpOrAdd(const T& record) {
        const std::size_t hash = HashOf(record);
        for (auto [match, end] = indexes_.equal_range(hash); match != end; ++match) {
            if (Holds(match->second, record)) return match->second;
        }
        records_.push_back(record);
        indexes_.emplace(hash, Size());
        return Size();
    }

    std::vector<T> records_;
    std::unordered_multimap<std::size_t, std::uint32_t> indexes_;
    std::uint32_t latest_ = 0;  // most records are the same as the one before
};

// An InternTable that retires a record when its last user lets go of it.
template <Record T>
class CountedInternTable {
public:
    // The index has no user until it is retained.
    std::uint32_t FindOrAdd(const T& record) {
        const std::uint32_t index = table_.FindOrAdd(record);
        users_.resize(table_.Size());
        return index;
    }

    void Retain(std::uint32_t index) { ++users_[index - 1]; }

    void Release(std::uint32_t index) {
        if (--users_[index - 1] == 0) table_.Retire(index);
    }

    const InternTable<T>& Table() const { return table_; }

private:
    InternTable<T> table_;
    std::vector<std::uint32_t> users_;
};

}  // namespace qn
