/*
 * Lays recorded run properties over a format, and joins two records into one with the same effect
 * as replaying both. Plain values just replace what is below; the outcome of sizes and on/off
 * flags depends on the replay mode, so they are recorded as changes and resolved in Applied.
 */
#include "import/properties/char_format.h"

namespace qn {
namespace {

constexpr std::int32_t kTwelvePoints = 24;

constexpr FlagSet<RunFlag> kToggleProperties{RunFlag::b,    RunFlag::i,      RunFlag::bCs,   RunFlag::iCs,
                                             RunFlag::caps, RunFlag::strike, RunFlag::vanish};

// The properties that simply replace what is below them, in a format or in other recorded properties.
template <class Target>
void OverlayValues(Target& target, const RunProperties& over) {
    Overlay(target.position, over.position);
    Overlay(target.highlight, over.highlight);
    Overlay(target.color, over.color);
    Overlay(target.theme_color, over.theme_color);
    Overlay(target.language, over.language);
    Overlay(target.language_east_asia, over.language_east_asia);
    Overlay(target.language_bidi, over.language_bidi);
    for (std::size_t slot = 0; slot < kFontSlotCount; ++slot) {
        Overlay(target.fonts[slot].index, over.fonts[slot].index);
        // A stated absence of a theme has to replace too, or the theme below would go on winning
        // over the new index.
        Overlay(target.fonts[slot].theme, over.fonts[slot].theme);
    }
    Overlay(target.font_hint, over.font_hint);
    Overlay(target.underline, over.underline);
    Overlay(target.vertical_align, over.vertical_align);
    Overlay(target.shading, over.shading);
}

}  // namespace

void CCharFormat::ApplyRunPropertyTokens(const RunProperties& properties, ReplayMode mode) {
    OverlayValues(*this, properties);
    size = properties.size.Applied(size, mode);
    size_cs = properties.size_cs.Applied(size_cs, mode);
    // Bold over bold stays bold when setting, but comes out as not bold when toggling.
    flags = properties.flags.Applied(flags, mode == ReplayMode::set ? FlagSet<RunFlag>{} : kToggleProperties);
}

void SizeChanges::Set(std::int32_t size) {
    then_twelve_points_ = size == kTwelvePoints;
    if (!then_twelve_points_) other_ = size;
}

void SizeChanges::Append(const SizeChanges& later) {
    // The other size goes first, since setting it clears the 12-point flag.
    if (later.other_) Set(*later.other_);
    if (later.then_twelve_points_) Set(kTwelvePoints);
}

std::int32_t SizeChanges::Applied(std::int32_t size, ReplayMode mode) const {
    Overlay(size, other_);
    // Tested after other_ is laid on. With 12 points pending under toggleKeepingSize, 20 becomes
    // 24, but 28 stays 28.
    const bool keep = mode == ReplayMode::toggleKeepingSize && size != CCharFormat::kInitialSize;
    return then_twelve_points_ && !keep ? kTwelvePoints : size;
}

void RunProperties::MergeBase(const RunProperties& base) {
    RunProperties merged = base;
    OverlayValues(merged, *this);
    // Sizes and flags are appended, not replaced: bold in both records must cancel out in a
    // toggling replay.
    merged.size.Append(size);
    merged.size_cs.Append(size_cs);
    merged.flags.Append(flags);
    merged.given |= given;
    *this = merged;
}

}  // namespace qn
