#pragma once

#include <string>
#include <string_view>

#include "import/attributes.h"
#include "import/features/drawings/frame_builder.h"

namespace qn {

// VML switches are on unless they say "f" or "false".
bool IsVmlTrue(AttrValue value);

// Reads the current attribute when it is one that all VML shapes have. The id is the caller's.
void ReadVmlAttribute(AttributeIterator& attributes, OpenFrame& frame);

// Reads the attributes of a v:fill. Answers the relationship id of the picture that a fill of type frame stretches
// over the shape, and nothing for any other fill.
std::u16string ReadVmlFill(AttributeIterator& attributes, FrameRecord& frame);

// The CSS declarations of a "style" attribute.
void ParseVmlStyle(std::u16string_view style, OpenFrame& frame);

// The "inset" attribute of a text box.
Edges ReadVmlInset(std::u16string_view text);

}  // namespace qn
