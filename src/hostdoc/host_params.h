#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct HostParamRecord;

namespace qn {

class HostDocInfo;

// What the host's parameter record tells an import. The defaults stand for a call without a record.
struct HostParams {
    std::optional<std::uint16_t> version;
    std::u16string base_location;
    std::u16string document_location;
    std::u16string fallback_location;
    std::uint32_t input_size = 0;  // of input given as a bare pointer
    std::uint64_t window = 0;      // 0 unless it is a live window

    bool wants_title = false;
    bool accepts_hyperlink_fields = false;
    bool accepts_fields = false;
    bool skips_ole_objects = false;
    std::optional<std::vector<std::u16string>> field_types;  // the names as given; none when the host gives no list
};

// The import's access to the host's parameter record. One that is null or not wholly writable counts as absent.
class HostParamAccess {
public:
    explicit HostParamAccess(void* record);

    HostParams ReadParams() const;

    // Reports the page, and the title when the host asked for it. Never fails.
    void WriteBackParams(const HostParams& params, const HostDocInfo& doc_info) const;

private:
    HostParamRecord* record_ = nullptr;
};

}  // namespace qn
