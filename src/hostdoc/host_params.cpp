#include "hostdoc/host_params.h"

#include <new>
#include <utility>

#include "base/global_mem.h"
#include "hostdoc/doc_info.h"
#include "hostdoc/text/string_table.h"
#include "platform/address_space.h"
#include "platform/window.h"
#include "qn_dox/filter.h"

namespace qn {
namespace {

std::u16string CopyString(const char16_t* text) {
    if (text == nullptr) return {};
    std::optional<std::u16string> copy = platform::ReadHostString(text);
    Require(copy.has_value());
    return std::move(*copy);
}

// A list that runs into unreadable memory ends there.
std::vector<std::u16string> CopyStringList(const char16_t* list) {
    std::vector<std::u16string> strings;
    for (;; list += strings.back().size() + 1) {
        std::optional<std::u16string> name = platform::ReadHostString(list);
        if (!name || name->empty()) return strings;
        strings.push_back(std::move(*name));
    }
}

// Null for an empty title, and when memory is short: the document is worth more than its title.
platform::GlobalHandle CopyTitleToGlobal(std::u16string_view title) {
    if (title.empty()) return nullptr;
    try {
        Bytes stored;
        WriteString(stored, title);
        return CGlobalMem::CopyOf(stored).Detach();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

HostParamAccess::HostParamAccess(void* record) {
    if (record != nullptr && !platform::IsBadWriteRange(record, sizeof(HostParamRecord))) {
        record_ = static_cast<HostParamRecord*>(record);
    }
}

HostParams HostParamAccess::ReadParams() const {
    if (record_ == nullptr) return {};
    const HostParamRecord record = *record_;
    HostParams params{.version = std::uint16_t{record.version},
                      .base_location = CopyString(record.link_folder),
                      .document_location = CopyString(record.location),
                      .fallback_location = CopyString(record.fallback_location),
                      .input_size = record.input_size,
                      .window = platform::IsLiveWindow(record.window) ? record.window : 0,
                      .wants_title = (record.flags & QN_HOST_TITLE) != 0,
                      .accepts_hyperlink_fields = (record.flags & QN_HOST_HYPERLINK_FIELDS) != 0,
                      .accepts_fields = (record.flags & QN_HOST_FIELDS) != 0,
                      .skips_ole_objects = (record.flags & QN_HOST_NO_OLE_OBJECTS) != 0};
    if (params.accepts_fields && record.field_types != nullptr) params.field_types = CopyStringList(record.field_types);
    return params;
}

void HostParamAccess::WriteBackParams(const HostParams& params, const HostDocInfo& doc_info) const {
    if (record_ == nullptr) return;
    const HostDocInfoHead& head = doc_info.Head();
    record_->page_width = head.page_width;
    record_->page_height = head.page_height;
    record_->margin_left = head.margins.left;
    record_->margin_top = head.margins.top;
    record_->margin_right = head.margins.right;
    record_->margin_bottom = head.margins.bottom;
    record_->page_color = head.page_color;
    record_->cleared = 0;
    if (params.wants_title) {
        platform::FreeGlobal(record_->title);
        record_->title = CopyTitleToGlobal(doc_info.Title());
    }
}

}  // namespace qn
