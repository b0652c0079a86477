#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "hostdoc/records/field_types.h"
#include "import/parser.h"

namespace qn {

class FieldReader;
class HostFields;

// What a w:sdt encloses.
enum class SdtLevel { cell, run, block, row };

// The host has no content controls. The outermost one travels as a generic field whose data is the XML of its
// properties, and its content is read as if the wrapper were not there.
class ContentControlReader {
public:
    ContentControlReader(Parser& parser, HostFields& host_fields, const FieldReader& fields)
        : parser_(parser), host_fields_(host_fields), fields_(fields) {}

    // Start handler of w:sdt; `content` gets the children of its w:sdtContent.
    void BeginSdt(SdtLevel level, ElementHandler content);

private:
    void OnSdtChild();
    void ReadSdtLock();
    void StoreSdtField(std::string_view xml);
    void OnSdtEnd();
    bool IsInKeptControl() const { return kept_depth_ == content_handlers_.size(); }

    Parser& parser_;
    HostFields& host_fields_;
    const FieldReader& fields_;
    std::vector<ElementHandler> content_handlers_;  // one for each open w:sdt
    std::size_t kept_depth_ = 0;                    // which of them is kept, from 1; 0: none
    FieldType type_ = FieldType::unknown;
    std::uint8_t locks_ = 0;
};

}  // namespace qn
