#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace qn {

// The name of a part, such as "/word/document.xml". The package itself is "/".
class CFPartName {
public:
    CFPartName() = default;
    explicit CFPartName(std::u16string name) : name_(std::move(name)) {}

    const std::u16string& FullName() const { return name_; }
    // With both slashes: "/word/".
    std::u16string_view Folder() const { return std::u16string_view(name_).substr(0, name_.rfind(u'/') + 1); }
    std::u16string_view FileName() const { return std::u16string_view(name_).substr(Folder().size()); }

    // The name of the part that holds this part's relationships.
    CFPartName RelationshipsPart() const;

private:
    std::u16string name_ = u"/";
};

// stem + number, padded with zeros to four digits, + ending: "/word/media/image0001.png".
std::u16string NumberedPartName(std::u16string_view stem, std::uint32_t number, std::u16string_view ending);

std::u16string ZeroPadded(std::uint32_t number, std::size_t digits);

}  // namespace qn
