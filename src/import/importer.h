/*
 * Builds one import as a single object: every reader and all the state it works on are members,
 * joined by references in their default initialisers. Bytes go from the input through the archive
 * and the parser into the package catalogue, and the readers find their parts there. The walk
 * through the text shares one story, one format state and one nesting of open tables, so a change
 * made by one reader is seen at once by the others. Members are constructed in declaration order
 * and destroyed in reverse, so moving a declaration can change behaviour.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "base/zip/zip_package.h"
#include "hostdoc/doc_info.h"
#include "hostdoc/host_params.h"
#include "hostdoc/objects/object_record_writer.h"
#include "hostdoc/text/string_table.h"
#include "import/body_reader.h"
#include "import/document_location.h"
#include "import/features/content_control_reader.h"
#include "import/features/document_properties.h"
#include "import/features/drawings/drawing_reader.h"
#include "import/features/fonts/font_selector.h"
#include "import/features/fonts/font_table.h"
#include "import/features/fonts/symbol_writer.h"
#include "import/features/numbering/numbering.h"
#include "import/features/settings.h"
#include "import/features/styles/style_sheet.h"
#include "import/features/tables/table_nesting.h"
#include "import/features/tables/table_reader.h"
#include "import/features/tables/table_scanner.h"
#include "import/features/theme/theme.h"
#include "import/fields/bookmark_reader.h"
#include "import/fields/bookmark_references.h"
#include "import/fields/field_reader.h"
#include "import/fields/link_fields.h"
#include "import/fields/page_fields.h"
#include "import/input.h"
#include "import/package_index.h"
#include "import/paragraph_builder.h"
#include "import/parser.h"
#include "import/properties/background_reader.h"
#include "import/properties/format_layers.h"
#include "import/properties/format_reader.h"
#include "import/properties/format_state.h"
#include "import/properties/paragraph_converter.h"
#include "import/properties/run_committer.h"
#include "import/run_reader.h"
#include "import/section_reader.h"
#include "import/sections.h"
#include "import/story.h"
#include "import/story_loader.h"
#include "import/story_scanner.h"
#include "qn_dox/filter.h"

namespace qn {

// One call of QN_Import. It owns the concerns of the import, hands each what it uses, and runs the fixed sequence.
class CFImport {
public:
    CFImport(platform::GlobalHandle package, platform::FileHandle file, const void* memory, std::uint64_t* cell,
             HostParamRecord* params);
    // The members hold references to their siblings, so a copy's readers would go on working on
    // the original's state. Deleting the copy operations also keeps the compiler from supplying
    // moves.
    CFImport(const CFImport&) = delete;
    CFImport& operator=(const CFImport&) = delete;

    void Run();

private:
    void OpenInput();
    void ReadCatalogue();
    void ReadDocumentWideParts();
    void ReadNumberingAndStyles();
    void SettleBookmarks(std::vector<StoryRecord>& main_story);
    // Defined outside this header, so it can be instantiated only where that definition is
    // visible.
    template <class Visit>
    void ForEachBlock(std::vector<StoryRecord>& main_story, Visit visit);
    // Takes the records by value: changes made through the references above must be finished
    // before the call to be part of the result.
    CGlobalMem Assemble(std::vector<StoryRecord> main_story);

    // The call.
    std::uint64_t* cell_ = nullptr;
    // Has no default constructor, so the constructor must hand it the sources. It stands before
    // zip_ and is therefore destroyed after it, which keeps bytes read from a file in place for as
    // long as the archive exists.
    ImportInput input_;
    HostParamAccess param_record_;
    HostParams params_;

    // The package.
    ZipPackage zip_;
    Parser parser_;
    PackageIndex package_{zip_, parser_};

    // What is known of the document.
    DocumentProperties properties_;
    DocumentLocation location_;
    Settings settings_;
    FontTable fonts_;
    Theme theme_;
    StyleSheet styles_;
    // Also a cursor: paragraphs_ selects section 0 when the main story begins and moves on by one
    // at each section break.
    Sections sections_;
    StringTable strings_;
    HostDocInfo doc_info_;

    // Where the walk stands.
    Story story_;
    FormatState formats_;
    CTblNesting open_tables_;

    // The concerns. They refer to one another in circles, so a constructor may only store its references.
    FontSelector font_selector_{story_, formats_, fonts_, theme_, runs_};
    HostFields host_fields_{story_, runs_};
    RunCommitter runs_{story_, formats_, fonts_, font_selector_, theme_, styles_, host_fields_};
    Numbering numbering_{story_, formats_, fonts_, font_selector_, runs_, strings_};
    FormatLayers layers_{story_, formats_, font_selector_, styles_, numbering_, sections_, open_tables_};
    ParagraphConverter converter_{story_, formats_, styles_, numbering_, sections_, settings_};
    FormatReader format_reader_{parser_, story_, formats_, layers_, fonts_, styles_, sections_, open_tables_};
    BackgroundReader background_{parser_, theme_};
    SymbolWriter symbols_{parser_, formats_, fonts_, theme_, runs_, run_reader_};

    LinkFields links_{package_, location_, host_fields_};
    PageFields page_fields_{story_, formats_, sections_, converter_, host_fields_};
    FieldReader fields_{parser_, params_, story_, formats_, host_fields_, links_, page_fields_, fonts_, symbols_};
    BookmarkReader bookmarks_{parser_, story_, host_fields_, fields_};
    ContentControlReader controls_{parser_, host_fields_, fields_};

    // The inner braces form one constructor argument from the twelve references, so their order
    // has to match that argument's type.
    DrawingReader drawings_{{parser_, package_, location_, properties_, params_, theme_, sections_, story_, strings_,
                             runs_, fields_, host_fields_}};
    ObjectRecordWriter objects_{zip_, strings_};

    SectionReader section_reader_{parser_, sections_, package_, settings_, theme_};
    TableScanner table_scanner_{parser_, story_, scanner_};
    StoryScanner scanner_{parser_, story_, sections_, section_reader_, table_scanner_};

    TableReader tables_{parser_,  story_,  table_scanner_, open_tables_, body_,  paragraphs_, controls_,
                        formats_, layers_, converter_,     styles_,      theme_, properties_, settings_};
    RunReader run_reader_{parser_, story_,  formats_, format_reader_, font_selector_,
                          runs_,   fields_, symbols_, drawings_};
    ParagraphBuilder paragraphs_{story_, sections_,  formats_, layers_,    font_selector_,
                                 runs_,  converter_, fields_,  bookmarks_, open_tables_};
    BodyReader body_{parser_, paragraphs_, run_reader_, format_reader_, fields_, bookmarks_, tables_, controls_};
    // Frames() is called here during construction, while the other initialisers merely pass
    // members on. drawings_ must therefore stay declared above stories_.
    StoryLoader stories_{parser_, package_,           story_,   sections_, scanner_, body_, background_,
                         layers_, drawings_.Frames(), objects_, strings_};
};

}  // namespace qn
