/*
 * Describes the filter to the host, in as many bytes as the host's structure declares.
 */
#include <algorithm>
#include <cstring>

#include "platform/address_space.h"
#include "qn_dox/filter.h"

static_assert(sizeof(FilterInfo) == 56);

void GetFilterInfo(FilterInfo* info) {
    uint32_t size = 0;
    if (qn::platform::IsBadReadRange(info, sizeof size)) return;
    std::memcpy(&size, info, sizeof size);
    // A host that declares 24 bytes gets the first 24; one that declares 100 gets 56.
    size = std::min<uint32_t>(size, sizeof(FilterInfo));
    if (size < sizeof size || qn::platform::IsBadWriteRange(info, size)) return;

    const FilterInfo answer{
        .size = size, .versions = {QN_HOST_VERSION, QN_HOST_VERSION}, .kind = 1, .traits = {4, 0, 31, 33, 300}};
    std::memcpy(info, &answer, size);
}
