/*
 * Tells the border styles that are drawn as lines from all others, by listing the line styles by
 * name.
 */
#pragma once

#include "base/vocabulary/values.h"

namespace qn {

// False for "none", "nil" and the art borders.
constexpr bool IsLineBorderStyle(ST_Border style) {
    switch (style) {
    case ST_Border::dashDotStroked:
    case ST_Border::dashSmallGap:
    case ST_Border::dashed:
    case ST_Border::dotDash:
    case ST_Border::dotDotDash:
    case ST_Border::dotted:
    // The underscore is there because double is a C++ keyword.
    case ST_Border::double_:
    case ST_Border::doubleWave:
    case ST_Border::inset:
    case ST_Border::outset:
    case ST_Border::single:
    case ST_Border::thick:
    case ST_Border::thickThinLargeGap:
    case ST_Border::thickThinMediumGap:
    case ST_Border::thickThinSmallGap:
    case ST_Border::thinThickLargeGap:
    case ST_Border::thinThickMediumGap:
    case ST_Border::thinThickSmallGap:
    case ST_Border::thinThickThinLargeGap:
    case ST_Border::thinThickThinMediumGap:
    case ST_Border::thinThickThinSmallGap:
    case ST_Border::threeDEmboss:
    case ST_Border::threeDEngrave:
    case ST_Border::triple:
    case ST_Border::wave: return true;
    // Also takes in a style that is later added to ST_Border, which counts as no line until it is
    // listed above.
    default: return false;
    }
}

}  // namespace qn
