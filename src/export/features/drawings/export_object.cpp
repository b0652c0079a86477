/*
 * Works out the final width and height of a drawing object from its stored size and its scale in
 * percent.
 */
#include "export/features/drawings/export_object.h"

#include <algorithm>

#include "base/numeric.h"

namespace qn {
namespace {

std::int32_t Scaled(std::int32_t length, std::uint16_t percent, CFExportObject::Rounding rounding) {
    // A negative length counts as 0, and a scale of 0 as unscaled. The product is formed in 64
    // bits, so it cannot overflow.
    const std::int64_t hundredths = std::int64_t{std::max(length, 0)} * (percent == 0 ? kUnscaled : percent);
    const std::int64_t bias = rounding == CFExportObject::Rounding::nearest ? kUnscaled / 2 : 0;
    return Saturate<std::int32_t>((hundredths + bias) / kUnscaled);
}

}  // namespace

std::int32_t CFExportObject::Width(Rounding rounding) const {
    return Scaled(desc.width, desc.scale_x, rounding);
}

std::int32_t CFExportObject::Height(Rounding rounding) const {
    return Scaled(desc.height, desc.scale_y, rounding);
}

}  // namespace qn
