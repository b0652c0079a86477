#include "export/exporter.h"

#include <cstring>
#include <span>

#include "base/numeric.h"
#include "export/parts/app.h"
#include "export/parts/core.h"
#include "export/parts/document.h"
#include "export/parts/font_table.h"
#include "export/parts/numbering.h"
#include "export/parts/settings.h"
#include "export/parts/styles.h"
#include "hostdoc/text/text_block_reader.h"
#include "platform/address_space.h"

namespace qn {
namespace {

template <class T>
bool IsWritable(T* cell) {
    return cell && !platform::IsBadWriteRange(static_cast<void*>(cell), sizeof(T));
}

// The host's cells need not be aligned.
template <class T>
void Store(T* cell, T value) {
    std::memcpy(static_cast<void*>(cell), static_cast<const void*>(&value), sizeof value);
}

}  // namespace

CFExport::CFExport(platform::GlobalHandle document, platform::FileHandle file, platform::GlobalHandle* package_out,
                   const void* host_params, std::uint32_t* size_out)
    : input_(CGlobalMem::Borrow(document)),
      file_(file),
      package_out_(package_out),
      host_params_(host_params),
      size_out_(size_out) {}

void CFExport::Run() {
    OpenHostDocument();
    package_.OpenPackage();
    setup_ = ReadPageSetup(document_, host_params_);
    sections_ = BuildSectionRecords(document_, setup_.page);
    WriteParts();
    package_.Write();
    Deliver(zip_.SaveToGlobal());
}

// A bad header is reported before a bad output, and that before damage further on.
void CFExport::OpenHostDocument() {
    Require(input_.Size() > sizeof(HostDocumentHeader), ResultCode::badInput);
    ReadDocumentHeader(input_.View());
    Require(file_ != platform::kNoFile || IsWritable(package_out_), ResultCode::unwritable);
    document_ = ReadHostDocument(input_.View(), BlockDetail::outline);
}

void CFExport::WriteParts() {
    WriteCorePropsPart(package_, setup_);
    WriteAppPropsPart(package_, setup_);
    if (const auto& info = document_.doc_info) {
        styles_.ReadDocStyles(info->styles);
        WriteStylesPart(package_, styles_, info->strings, fonts_, lists_);
    }
    objects_.CollectObjects();
    CollectReferencedTexts();
    section_writer_.WriteHeadersFooters();
    WriteDocumentPart(context_);
    WriteNumberingPart(package_, lists_);
    WriteFontTable(package_, fonts_);
    WriteSettingsPart(context_);
}

// A reference may come before its bookmark, or stand in another story.
void CFExport::CollectReferencedTexts() {
    for (const ExportSectionRecord& record : sections_.records) {
        for (const HeaderFooterKind kind : kHeaderFooterKinds) {
            if (record.stories[kind]) referenced_texts_.CollectFrom(*record.stories[kind]);
        }
    }
    // The main story's blocks after the first are outlines.
    referenced_texts_.CollectFrom(document_.blocks.front());
    for (std::size_t index = 1; index < document_.blocks.size(); ++index) {
        if (document_.stored_blocks.empty()) {
            referenced_texts_.CollectFrom(document_.blocks[index]);
        } else if (const ByteView stored = document_.stored_blocks[index];
                   ReferencedTexts::MayCollectFrom(TextBlockReader(stored).ParseFields(HostFieldKind::generic).items)) {
            referenced_texts_.CollectFrom(TextBlockReader(stored).Parse());
        }
    }
}

void CFExport::Deliver(CGlobalMem archive) {
    // The archive is empty only when a ZIP without ZIP64 cannot hold the package: failed allocations throw.
    const auto size = Narrow<std::uint32_t>(archive.Size());
    Require(size != 0, ResultCode::unwritable);
    if (file_ == platform::kNoFile) {
        Store(package_out_, archive.Detach());
    } else {
        platform::TruncateAtPosition(file_);  // a pipe cannot be cut, and need not be
        Require(platform::WriteAll(file_, archive.Lock()), ResultCode::unwritable);
    }
    if (IsWritable(size_out_)) Store(size_out_, size);
}

}  // namespace qn
