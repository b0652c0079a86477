/*
 * Runs one import from the host's parameters to the finished block. Run fixes the order of the
 * stages, which pass their results on mainly through the members, while the main story travels as
 * a value from its reading to Assemble. Headers, footers and frames stay with sections_ and
 * drawings_ until then. The host receives the result through cell_, as the last step.
 */
#include "import/importer.h"

#include <bit>
#include <utility>

#include "base/error.h"
#include "hostdoc/assembly.h"
#include "hostdoc/text/block_editor.h"
#include "import/features/fonts/font_table_reader.h"
#include "import/features/numbering/numbering_reader.h"
#include "import/features/styles/style_transfer.h"
#include "import/features/styles/styles_reader.h"
#include "import/features/theme/theme_reader.h"
#include "import/headers_footers.h"
#include "import/properties/property_recorder.h"
#include "platform/address_space.h"

namespace qn {

CFImport::CFImport(platform::GlobalHandle package, platform::FileHandle file, const void* memory, std::uint64_t* cell,
                   HostParamRecord* params)
    : cell_(cell), input_(package, file, memory), param_record_(params) {
    // Binds the address of a member, so this object must stay where it is while the parser is in
    // use.
    parser_.SetVmlChoiceHandler(Bind<&DrawingReader::OnObjectOrPict>(&drawings_));
}

void CFImport::Run() {
    OpenInput();
    ReadCatalogue();
    ReadDocumentWideParts();
    // The first-page references are passed on before the main document is read in full, so the
    // sections must be known from this scan.
    stories_.ScanMainDocument();
    ReadNumberingAndStyles();
    PassOnFirstPageReferences(sections_);
    std::vector<StoryRecord> main_story = stories_.ReadMainDocument();
    ImportHeadersFooters(sections_, stories_);
    SettleBookmarks(main_story);
    CGlobalMem result = Assemble(std::move(main_story));

    // Nothing fails from here on, so the host sees either all of the result or none of it.
    param_record_.WriteBackParams(params_, doc_info_);
    *cell_ = std::bit_cast<std::uint64_t>(result.Detach());
}

void CFImport::OpenInput() {
    Require(!platform::IsBadWriteRange(cell_, sizeof *cell_));
    // Takes the version out of the cell and leaves 0 there, so a later failure does not leave the
    // host a number that looks like a result. Only the low 16 bits count, and a version among the
    // parameters goes before it.
    const auto cell_version = static_cast<std::uint16_t>(std::exchange(*cell_, 0));
    params_ = param_record_.ReadParams();
    Require(params_.version.value_or(cell_version) >= kHostDocumentVersion, ResultCode::unsupportedVersion);
    fields_.ReadEnabledFieldTypes();

    const ByteView image = input_.Read(params_.input_size);
    // A compound file is turned away before it is tried as a zip; both cases end in badInput.
    Require(!IsCompoundFile(image) && zip_.Open(image), ResultCode::badInput);
}

void CFImport::ReadCatalogue() {
    package_.ReadContentTypes();
    package_.ReadPackageRelationships();
    package_.ResolveWellKnownParts();
}

void CFImport::ReadDocumentWideParts() {
    // The properties come first because the location needs their hyperlink_base.
    ReadDocPropsParts(package_, parser_, properties_);
    location_.InitDocumentLocation(params_, properties_.hyperlink_base);
    ReadFontTablePart(package_, parser_, fonts_, formats_);
    ReadThemePart(package_, parser_, fonts_, theme_);
    ReadSettingsPart(package_, parser_, settings_, theme_);
}

// In this order: a style takes its list format from the numbering.
void CFImport::ReadNumberingAndStyles() {
    // One recorder serves both the numbering and the styles.
    PropertyRecorder recorder(parser_, fonts_);
    ReadNumberingPart(package_, parser_, recorder, numbering_.Definitions());
    StylesReader(parser_, styles_, formats_, format_reader_, recorder, theme_).ReadStylesPart(package_);
    StyleTransfer(styles_, story_, formats_, layers_, numbering_, converter_, font_selector_, runs_, strings_)
        .TransferStyles(doc_info_);
}

// Every story has been written by now, since a link or field may come before the bookmark that it names, or in
// another story.
void CFImport::SettleBookmarks(std::vector<StoryRecord>& main_story) {
    BookmarkSettler settler(bookmarks_.Marks(), host_fields_.NamedBookmarks());
    if (!settler.HasWork()) return;
    // A pass of its own over all blocks, so that every name is known before the first block is
    // settled.
    if (settler.NeedsNames()) {
        ForEachBlock(main_story, [&settler](StoredBytes& block, bool) { settler.CollectNames(block); });
    }
    ForEachBlock(main_story, [&settler](StoredBytes& block, bool begins_story) {
        if (begins_story) settler.BeginStory();
        settler.Settle(block);
    });
}

// `visit` takes a block and whether it is the first of its story.
template <class Visit>
void CFImport::ForEachBlock(std::vector<StoryRecord>& main_story, Visit visit) {
    bool begins_story = true;
    // The records of the main document form one story: of three blocks, only the first is visited
    // with true.
    for (StoryRecord& story : main_story) visit(story.block, std::exchange(begins_story, false));
    for (std::size_t index = 0; index < sections_.Count(); ++index) {
        for (const HeaderFooterKind kind : kHeaderFooterKinds) {
            // Only stories that a section owns are visited. One that is inherited or reused is
            // reached through its owner, and so is settled once.
            std::optional<StoryRecord>& story = sections_.At(index).host.stories[kind].own;
            if (story) visit(story->block, true);
        }
    }
    FrameList& frames = drawings_.Frames();
    // Frames are numbered from 1, so the last number equals the size. Each frame is a story of its
    // own, which may have several blocks.
    for (std::size_t number = 1; number <= frames.Size(); ++number) {
        begins_story = true;
        for (StoredBytes& block : frames.At(static_cast<std::int32_t>(number)).text_blocks) {
            visit(block, std::exchange(begins_story, false));
        }
    }
}

CGlobalMem CFImport::Assemble(std::vector<StoryRecord> main_story) {
    // The page of the first section stands for the whole document, so there must be at least one
    // section by now.
    const HostSectionHeader& first_page = sections_.At(0).host.header;
    doc_info_.SetPage(first_page.page_width, first_page.page_height, first_page.margins);
    // The host shows every page colour that it has, so it gets only one that the source shows.
    if (const auto color = background_.PageColor(); color && settings_.shows_page_color) doc_info_.SetPageColor(*color);
    doc_info_.SetTitle(properties_.title);
    doc_info_.SetLocation(location_.HostText());

    // Takes the sections out of sections_, so first_page must not be used from here on.
    return BuildOutputBlock({.main_story = std::move(main_story),
                             .sections = sections_.TakeHostSections(),
                             .even_and_odd_headers = settings_.even_and_odd_headers,
                             .doc_info = doc_info_,
                             .frames = drawings_.Frames(),
                             .objects = objects_,
                             .names = strings_,
                             .host_window = params_.window});
}

}  // namespace qn
