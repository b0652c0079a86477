#pragma once

#include <cstdint>

namespace qn {

class CFPackage;
class ExportObjects;
class SectionWriter;
struct DocumentSetup;
struct ExportSections;
struct HostDocument;

// What all stories of one export share. CFExport owns whatever is referred to.
struct ExportContext {
    const HostDocument& document;  // the outermost one, also while a frame is written
    const DocumentSetup& setup;
    const ExportSections& sections;
    CFPackage& package;
    SectionWriter& section_writer;
    ExportObjects& objects;

    std::uint32_t next_bookmark_id = 0;
};

}  // namespace qn
