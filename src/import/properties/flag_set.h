#pragma once

#include <cstdint>
#include <initializer_list>

#include "base/numeric.h"

namespace qn {

// A set of the enumerators of `Flag`, which has at most 32.
template <class Flag>
class FlagSet {
public:
    constexpr FlagSet() = default;
    constexpr FlagSet(std::initializer_list<Flag> flags) {
        for (const Flag flag : flags) Set(flag);
    }

    constexpr bool Has(Flag flag) const { return (bits_ & BitOf(flag)) != 0; }
    constexpr void Set(Flag flag, bool on = true) { bits_ = on ? bits_ | BitOf(flag) : bits_ & ~BitOf(flag); }

    constexpr FlagSet operator|(FlagSet other) const { return FromBits(bits_ | other.bits_); }
    constexpr FlagSet operator&(FlagSet other) const { return FromBits(bits_ & other.bits_); }
    constexpr FlagSet operator^(FlagSet other) const { return FromBits(bits_ ^ other.bits_); }
    constexpr FlagSet operator-(FlagSet other) const { return FromBits(bits_ & ~other.bits_); }
    bool operator==(const FlagSet&) const = default;

private:
    static constexpr std::uint32_t BitOf(Flag flag) { return std::uint32_t{1} << ToUnderlying(flag); }
    static constexpr FlagSet FromBits(std::uint32_t bits) {
        FlagSet set;
        set.bits_ = bits;
        return set;
    }

    std::uint32_t bits_ = 0;
};

// What a sequence of on/off properties does to a FlagSet.
template <class Flag>
class FlagChanges {
public:
    void Set(Flag flag, bool on) {
        on_.Set(flag, on);
        if (!on) ever_off_.Set(flag);
        odd_.Set(flag, on && !odd_.Has(flag));
    }

    // Continues the sequence with `later`.
    void Append(const FlagChanges& later) {
        on_ = later.Applied(on_);
        odd_ = (odd_ - later.ever_off_) ^ later.odd_;
        ever_off_ = ever_off_ | later.ever_off_;
    }

    // Each "on" inverts a flag among `toggles` and sets any other. "Off" always clears.
    FlagSet<Flag> Applied(FlagSet<Flag> flags, FlagSet<Flag> toggles = {}) const {
        const FlagSet<Flag> kept = flags - ever_off_;
        return ((kept ^ odd_) & toggles) | ((kept | on_) - toggles);
    }

private:
    FlagSet<Flag> on_;        // the last word was "on"
    FlagSet<Flag> ever_off_;  // so the old value does not matter
    FlagSet<Flag> odd_;       // an odd number of "on" since the last "off"
};

}  // namespace qn
