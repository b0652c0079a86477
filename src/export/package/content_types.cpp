/*
 * Declares the content types of a package's parts. Each entry of the fixed table is written as a
 * default, whether used or not, and a part gets an override only when no entry has both its
 * extension and its kind.
 */
#include "export/package/content_types.h"

#include <algorithm>
#include <string_view>

#include "export/package/package.h"

namespace qn {
namespace {

struct DefaultType {
    std::u16string_view extension;
    ContentKind kind = ContentKind::xml;
};

constexpr DefaultType kDefaultTypes[] = {
    {u"rels", ContentKind::relationships},
    {u"xml", ContentKind::xml},
    {u"jpeg", ContentKind::jpeg},
    {u"jpg", ContentKind::jpeg},
    {u"bmp", ContentKind::xBmp},
    {u"gif", ContentKind::gif},
    {u"png", ContentKind::png},
    {u"tiff", ContentKind::tiff},
    {u"tif", ContentKind::tiff},
    {u"wmf", ContentKind::wmf},
    {u"emf", ContentKind::emf},
    {u"bin", ContentKind::oleObject},
};

// The main part, document.xml, has the extension xml but not the kind xml, so it needs an
// override. For a name without a dot rfind gives npos, and npos + 1 wraps to 0, so the whole name
// is compared.
bool HasDefaultType(const CFPackagePart& part) {
    const std::u16string_view name = part.Name().FileName();
    const std::u16string_view extension = name.substr(name.rfind(u'.') + 1);
    return std::ranges::any_of(kDefaultTypes, [&](const DefaultType& type) {
        return type.kind == part.Kind() && type.extension == extension;
    });
}

void WriteDefault(CXmlNode types, const DefaultType& type) {
    types.AddChild(Element::Default)
        .SetAttr(Attribute::Extension, type.extension)
        .SetAttr(Attribute::ContentType, type.kind);
}

void WriteOverride(CXmlNode types, const CFPackagePart& part) {
    types.AddChild(Element::Override)
        .SetAttr(Attribute::PartName, part.Name().FullName())
        .SetAttr(Attribute::ContentType, part.Kind());
}

}  // namespace

void WriteContentTypes(CXmlNode types, const std::deque<CFPackagePart>& parts) {
    for (const DefaultType& type : kDefaultTypes) WriteDefault(types, type);
    for (const CFPackagePart& part : parts) {
        if (!HasDefaultType(part)) WriteOverride(types, part);
    }
}

}  // namespace qn
