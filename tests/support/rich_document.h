#pragma once

#include <map>
#include <string>

#include "base/bytes.h"
#include "qn_dox/filter.h"

namespace qn::test {

// A small package with a little of everything: properties, theme, fonts, styles, a list, nested tables, fields, a
// content control, a header, pictures, a text box and an embedded object with a PNG preview.
Bytes RichPackage();

// A host that takes all of it.
HostParamRecord RichHostParams();

// The members of a written package by name, with each relationship id replaced by a serial number.
std::map<std::string, std::string> MembersWithoutIds(ByteView package);

}  // namespace qn::test
