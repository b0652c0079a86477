#pragma once

#include "base/vocabulary/values.h"
#include "base/xml/node.h"

namespace qn {

// <name/> or <name val="off"/>.
inline void WriteSwitch(CXmlNode parent, Element name, bool on) {
    const CXmlNode element = parent.AddChild(name);
    if (!on) element.SetAttr(Attribute::val, ST_OnOff::off);
}

// <name val="on"/> or <name val="off"/>.
inline void WriteOnOff(CXmlNode parent, Element name, bool on) {
    parent.AddVal(name, on ? ST_OnOff::on : ST_OnOff::off);
}

}  // namespace qn
