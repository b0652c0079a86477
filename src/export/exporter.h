#pragma once

#include <cstdint>

#include "base/global_mem.h"
#include "base/zip/zip_package.h"
#include "export/export_context.h"
#include "export/features/drawings/export_objects.h"
#include "export/fields/referenced_texts.h"
#include "export/font_list.h"
#include "export/numbering/list_definitions.h"
#include "export/package/package.h"
#include "export/properties/run_properties.h"
#include "export/section_writer.h"
#include "export/sections.h"
#include "export/style_table.h"
#include "hostdoc/document_reader.h"
#include "hostdoc/document_setup.h"
#include "platform/file.h"

namespace qn {

// One call of QN_Export. It owns what the stories share and runs the fixed sequence; see story_state.h for how a
// feature takes part.
class CFExport {
public:
    // Without a file, the package is handed over in `package_out`. `host_params` and `size_out` may be null.
    CFExport(platform::GlobalHandle document, platform::FileHandle file, platform::GlobalHandle* package_out,
             const void* host_params, std::uint32_t* size_out);

    // Call once. A failure throws, and leaves the two out cells as they were.
    void Run();

private:
    void OpenHostDocument();
    void WriteParts();
    void CollectReferencedTexts();
    void Deliver(CGlobalMem archive);

    CGlobalMem input_;
    platform::FileHandle file_ = platform::kNoFile;
    platform::GlobalHandle* package_out_ = nullptr;
    const void* host_params_ = nullptr;
    std::uint32_t* size_out_ = nullptr;

    HostDocument document_;
    DocumentSetup setup_;
    ExportSections sections_;
    ZipPackage zip_;
    CFPackage package_{zip_};
    StyleTable styles_;
    FontList fonts_;
    ListDefinitions lists_{fonts_};
    RunPropertyWriter run_properties_;
    SectionWriter section_writer_{context_};
    ExportObjects objects_{context_, package_};
    ReferencedTexts referenced_texts_;

    ExportContext context_{.document = document_,
                           .setup = setup_,
                           .sections = sections_,
                           .package = package_,
                           .styles = styles_,
                           .fonts = fonts_,
                           .lists = lists_,
                           .run_properties = run_properties_,
                           .section_writer = section_writer_,
                           .objects = objects_,
                           .referenced_texts = referenced_texts_};
};

}  // namespace qn
