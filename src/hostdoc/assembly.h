#pragma once

#include <cstdint>
#include <vector>

#include "hostdoc/host_section.h"
#include "hostdoc/records/story_record.h"

namespace qn {

class CGlobalMem;
class FrameList;
class HostDocInfo;
class ObjectRecordWriter;
class StringTable;

// What an import has collected when its last part has been read.
struct ImportedDocument {
    std::vector<StoryRecord> main_story;
    std::vector<HostSection> sections;
    bool even_and_odd_headers = false;
    const HostDocInfo& doc_info;
    FrameList& frames;
    ObjectRecordWriter& objects;
    const StringTable& names;
    std::uint64_t host_window = 0;  // 0 for none
};

// Places the frames and writes the host document into new global memory.
CGlobalMem BuildOutputBlock(ImportedDocument document);

}  // namespace qn
