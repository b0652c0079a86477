#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/xml/node.h"

namespace qn {

struct SdtElementRule;

// What the whitelist lets pass of a content control's stored XML. Nothing is written before all of it has been read,
// so bad XML leaves no half of a control behind.
class SdtCodeStream {
public:
    // `stored` is the field's data after its keyword. Nothing unless it is a terminated, well-formed w:sdt that has
    // properties.
    static std::optional<SdtCodeStream> LoadSdtXml(std::u16string_view stored);

    // Adds the w:sdt with its properties, and answers it.
    CXmlNode ReplaySdtCode(CXmlNode container) const;

private:
    class Recorder;

    using Kept = std::pair<Attribute, std::u16string>;

    struct RecordedElement {
        const SdtElementRule* rule = nullptr;
        std::size_t depth = 0;
        std::vector<Kept> attributes;
    };

    std::vector<RecordedElement> elements_;  // in document order
};

}  // namespace qn
