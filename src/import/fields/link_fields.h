#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qn {

class AttributeIterator;
class DocumentLocation;
class HostFields;
class PackageIndex;

// What a w:hyperlink says.
struct Hyperlink {
    std::u16string_view target;  // a relationship's, which outlives the link
    std::u16string anchor;
    std::u16string tooltip;
    std::u16string target_frame;
    std::u16string document_location;
    bool adds_to_history = false;

    // The arguments of a HYPERLINK field that means the same.
    std::u16string AsArguments() const;
};

// Opens the host's two kinds of link: to a location, and to a bookmark of the document.
class LinkFields {
public:
    LinkFields(const PackageIndex& package, const DocumentLocation& location, HostFields& host_fields)
        : package_(package), location_(location), host_fields_(host_fields) {}

    // Nothing when its relationship is not that of an external link.
    std::optional<Hyperlink> ReadHyperlink(AttributeIterator& attributes) const;

    // For a w:hyperlink, and for the arguments of a HYPERLINK field. False when they lead nowhere.
    bool StartHyperlink(const Hyperlink& link);
    bool StartHyperlinkField(std::u16string_view arguments);

private:
    bool StartLink(std::u16string_view target, std::u16string_view anchor);

    const PackageIndex& package_;
    const DocumentLocation& location_;
    HostFields& host_fields_;
};

}  // namespace qn
