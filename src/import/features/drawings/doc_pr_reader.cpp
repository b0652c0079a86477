#include "import/features/drawings/doc_pr_reader.h"

#include "hostdoc/text/string_table.h"
#include "import/features/drawings/drawing_attributes.h"
#include "import/features/drawings/frame_builder.h"
#include "import/features/drawings/object_parts.h"
#include "import/parser.h"

namespace qn {

void DocPrReader::ReadDocPr() {
    OpenFrame& frame = frames_.Current();
    frame.drawing_id = 0;
    frame.record.name_index = 0;
    AttributeIterator& attributes = context_.parser.Attributes();
    while (attributes.NextAttribute()) {
        switch (attributes.Name()) {
        case Attribute::id: frame.drawing_id = attributes.Value().ParseUInt32().value_or(0); break;
        case Attribute::name: frame.record.name_index = context_.names.Intern(attributes.Value().Text()); break;
        case Attribute::hidden: frame.hidden = frame.hidden || IsOn(attributes.Value()); break;
        default: break;
        }
    }
    frames_.CheckHiddenName();
    context_.parser.Descend(Bind<&DocPrReader::OnHlinkClick>(this));
}

void DocPrReader::OnHlinkClick() {
    if (context_.parser.NameIn(Namespace::a) != Element::hlinkClick) return;
    hyperlink_ = parts_.FindHyperlink(ReadRelationshipId(context_.parser.Attributes()));
}

}  // namespace qn
