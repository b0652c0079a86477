#pragma once

#include <cstdint>

namespace qn {

class CFPackage;
class ExportObjects;
class FontList;
class ListDefinitions;
class ReferencedTexts;
class RunPropertyWriter;
class SectionWriter;
class StyleTable;
struct DocumentSetup;
struct ExportSections;
struct HostDocument;

// What all stories of one export share. CFExport owns whatever is referred to.
struct ExportContext {
    // The outermost one, also while a frame is written. It holds the main story's blocks as outlines.
    const HostDocument& document;
    const DocumentSetup& setup;
    const ExportSections& sections;
    CFPackage& package;
    const StyleTable& styles;
    FontList& fonts;
    ListDefinitions& lists;
    RunPropertyWriter& run_properties;
    SectionWriter& section_writer;
    ExportObjects& objects;
    ReferencedTexts& referenced_texts;

    std::uint32_t next_bookmark_id = 0;
    // Some paragraph has fewer stops than the host's row, which default stops would fill when the document is
    // read back: the settings then switch them off.
    bool stops_end_early = false;
};

}  // namespace qn
