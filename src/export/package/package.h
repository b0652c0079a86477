#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "base/vocabulary/package_types.h"
#include "base/xml/node.h"
#include "export/package/part_name.h"
#include "export/package/relationships.h"

namespace qn {

class ZipPackage;

// One part of the package that is being written: XML or binary. Its bytes are deflated into the archive as soon as
// they are known, so a finished part keeps only its name and relationships.
class CFPackagePart {
public:
    CFPackagePart(ZipPackage& zip, CFPartName name, ContentKind kind);
    ~CFPackagePart();

    const CFPartName& Name() const { return name_; }
    ContentKind Kind() const { return kind_; }
    CFRelationships& Relationships() { return relationships_; }
    bool IsComplete() const { return complete_; }

    // An XML part is built under the root that CreateRootElement answers and completed by Flush.
    CXmlNode CreateRootElement(Namespace ns, Element name, std::span<const Namespace> declared = {});
    void Flush();

    // Completes a binary part. The bytes are not needed afterwards.
    void SetData(ByteView data);

    // Completes a binary part whose bytes stay as they are until the package is saved, which deflates them.
    void SetLastingData(ByteView data);

private:
    struct XmlContent;

    ZipPackage& zip_;
    CFPartName name_;
    ContentKind kind_;
    CFRelationships relationships_;
    std::unique_ptr<XmlContent> xml_;
    bool complete_ = false;
};

// The package of one export. Two parts of one name fail the export. The ZIP that holds it knows how many members it can
// hold, and says so when the archive is made.
//
//     CFPackagePart& part = package.CreatePart(u"/word/styles.xml", ContentKind::styles).part;
//     const CXmlNode styles = part.CreateRootElement(Namespace::w, Element::styles);
//     ...
//     part.Flush();
class CFPackage {
public:
    struct RelatedPart {
        CFPackagePart& part;
        RelationshipId id;
    };

    explicit CFPackage(ZipPackage& zip) : zip_(zip) {}

    // The first call: adds the main document part and the relationship that leads to it.
    void OpenPackage();

    CFPackagePart& DocumentPart() { return parts_.front(); }

    // Unique within the package, for a relationship of any of its parts.
    RelationshipId NextRelationshipId() { return ids_.Next(); }

    // Adds a part that nothing refers to yet, such as a picture.
    CFPackagePart& AddPart(std::u16string name, ContentKind kind);

    // Adds a header, a footer or one of the well-known parts, together with the relationship that leads to it from
    // the main document or, for document properties, from the package.
    RelatedPart CreatePart(std::u16string name, ContentKind kind);

    // Adds the content types and the relationship parts to the archive. Every part must be complete.
    void Write();

private:
    ZipPackage& zip_;
    std::deque<CFPackagePart> parts_;
    CFRelationships relationships_;
    RelationshipIds ids_;
};

}  // namespace qn
