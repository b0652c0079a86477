/*
 * Collects the relationships of one source and writes them as XML elements. Add and AddExternal
 * both go through Append, which drops repeated ids, and Write later turns the list into children
 * of the root it is given. The source is needed only at that point, since targets are stored in
 * full and shortened as they are written.
 */
#include "export/package/relationships.h"

#include <utility>

#include "base/numeric.h"
#include "base/vocabulary/values.h"

namespace qn {
namespace {

// A part below the source's folder is named relative to it. Only blanks are escaped.
std::u16string TargetText(const CFRelationship& relationship, const CFPartName& source) {
    std::u16string_view target = relationship.target;
    // From "/word/document.xml", "/word/media/image0001.png" becomes "media/image0001.png". A
    // target in another folder keeps its leading slash and so stays absolute.
    if (!relationship.external && target.starts_with(source.Folder())) target.remove_prefix(source.Folder().size());
    std::u16string text;
    for (const char16_t unit : target) {
        if (unit == u' ') {
            text += u"%20";
        } else {
            text += unit;
        }
    }
    return text;
}

void WriteRelationship(CXmlNode root, const CFRelationship& relationship, const CFPartName& source) {
    const CXmlNode element = root.AddChild(Element::Relationship)
                                 .SetAttr(Attribute::Id, MakeRId(relationship.id))
                                 .SetAttr(Attribute::Type, relationship.type)
                                 .SetAttr(Attribute::Target, TargetText(relationship, source));
    // Internal is the default of the format, so the mode is written only for outside targets.
    if (relationship.external) element.SetAttr(Attribute::TargetMode, ST_TargetMode::External);
}

}  // namespace

std::u16string MakeRId(RelationshipId id) {
    return u"rId" + ZeroPadded(ToUnderlying(id), 5);
}

RelationshipId CFRelationships::Add(RelationshipType type, const CFPartName& target, RelationshipId id) {
    return Append({.id = id, .type = type, .target = target.FullName()});
}

RelationshipId CFRelationships::AddExternal(RelationshipType type, std::u16string_view location, RelationshipId id) {
    const bool is_drive_path = location.find(u':') == 1;
    std::u16string target = std::u16string(is_drive_path ? u"file:///" : u"").append(location);
    return Append({.id = id, .type = type, .target = std::move(target), .external = true});
}

RelationshipId CFRelationships::Append(CFRelationship relationship) {
    // Copied first, because the relationship may be moved into the list before the id is returned.
    const RelationshipId id = relationship.id;
    Require(!relationship.target.empty());
    // The first relationship with an id wins. A later one is dropped even if its type or target
    // differs, and the caller still gets the id back.
    if (ids_.insert(id).second) list_.push_back(std::move(relationship));
    return id;
}

void CFRelationships::Write(CXmlNode root, const CFPartName& source) const {
    for (const CFRelationship& relationship : list_) WriteRelationship(root, relationship, source);
}

}  // namespace qn
