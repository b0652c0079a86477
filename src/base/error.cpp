/*
 * Throws the code as a CFError, for checks such as Require and Narrow.
 */
#include "base/error.h"

namespace qn {

void ThrowFilterError(ResultCode code) {
    throw CFError(code);
}

}  // namespace qn
