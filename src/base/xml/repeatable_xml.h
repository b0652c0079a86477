#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/bytes.h"
#include "base/xml/reader.h"

namespace qn {

// A document that is read more than once. The first reading records its events, and the later ones replay them at a
// fraction of the cost. A document whose recording would be much larger than itself is parsed each time.
class RepeatableXml {
public:
    RepeatableXml() = default;
    explicit RepeatableXml(Bytes document) : document_(std::move(document)) {}

private:
    friend void ReadXml(RepeatableXml& document, XmlEvents& events);
    friend void ReadXml(RepeatableXml&& document, XmlEvents& events);
    class Recorder;

    // Gives the recording back piece by piece as it goes, when it is the last reading.
    template <bool kIsLast>
    void Replay(XmlEvents& events);

    Bytes document_;                // given up for a complete recording
    std::vector<Bytes> recording_;  // in pieces of a few pages; empty unless it is complete
    std::string names_;             // each with its terminator; the recording holds their offsets
};

void ReadXml(RepeatableXml& document, XmlEvents& events);
// The last reading, which uses up the document.
void ReadXml(RepeatableXml&& document, XmlEvents& events);

}  // namespace qn
