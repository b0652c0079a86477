#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "hostdoc/doc_info.h"
#include "hostdoc/document_reader.h"
#include "hostdoc/host_section.h"
#include "support/docx.h"

// Text in these helpers is UTF-8, and '\n' ends a paragraph.

namespace qn::test {

// Looking into a host document

struct RunInfo : BlockRun {
    std::string text;
    FontRec font;
    BagItem field;  // of the kind `none` outside fields
};

struct ParagraphInfo : BlockParagraph {
    std::string text;  // without the end character
    HostParaFormat para;
    std::string list_prefix;
    std::string list_suffix;
};

struct CellInfo : HostCellRecord {
    std::string text;
    HostCellFormat cell;
};

struct FieldInfo : BagItem {
    std::string text;                  // of the runs that carry it
    std::vector<std::string> strings;  // its data, without the empty strings at the end
};

template <class Object>
struct NamedObject : Object {
    std::string name;
};

// The blocks of one story, read as one. Positions stay those of each block. Valid as long as its HostView.
class StoryView {
public:
    explicit StoryView(std::vector<const HostTextBlock*> blocks = {}) : blocks_(std::move(blocks)) {}

    bool Exists() const { return !blocks_.empty(); }

    // Without terminators.
    std::string Text() const;
    std::vector<RunInfo> Runs() const;
    std::vector<std::string> RunTexts() const;

    // Without the empty paragraph that closes each block but the last.
    std::vector<ParagraphInfo> Paragraphs() const;

    // The first that contains the text. Throws, which fails the test, when there is none.
    RunInfo RunWith(std::string_view text) const;
    ParagraphInfo ParagraphWith(std::string_view text) const;

    std::vector<FieldInfo> Fields() const;

    // The rows of all row groups, as they are stored: those of a nested table follow the group that holds it.
    std::vector<std::vector<CellInfo>> Rows() const;
    std::vector<NamedObject<InlineObject>> Objects() const;
    std::vector<NamedObject<PositionedObject>> PositionedObjects() const;

protected:
    std::vector<const HostTextBlock*> blocks_;
};

// A host document with its bytes. As a story it is the main story.
//
//     EXPECT_EQ(Import(Docx(Paragraph("Hi"))).RunWith("Hi").font.weight, 400);
class HostView : public StoryView {
public:
    // Also takes the payload of a text frame.
    explicit HostView(ByteView bytes);

    const Bytes& Raw() const { return *bytes_; }
    const HostDocument& Document() const { return *document_; }
    const HostTextBlock& Block(std::size_t index = 0) const { return document_->blocks.at(index); }
    const DocInfoView& Info() const { return document_->doc_info.value(); }
    const SectionView& Section(std::size_t index = 0) const { return document_->sections.at(index); }

    // A section's own header or footer.
    StoryView Story(HeaderFooterKind kind, std::size_t section = 0) const;

    // Throws when there is none.
    const HostStyleRecord& Style(std::string_view name) const;
    std::vector<std::string> StyleNames() const;

private:
    std::shared_ptr<const Bytes> bytes_;
    std::shared_ptr<const HostDocument> document_;
};

inline HostView Import(const Docx& docx, std::uint32_t host_flags = 0) {
    return HostView(ImportBytes(docx, host_flags));
}

// Building a host document

// Builds one block. The public members are the pen: what is added takes their current values. They start as those of
// EmptyTextBlock.
//
//     BlockBuilder block("plain ");
//     block.font.weight = FontRec::kBold;
//     block.Text("bold\n").Field(HostFieldKind::externalLink, {"http://a/"}, "link");
class BlockBuilder {
public:
    explicit BlockBuilder(std::string_view text = "");

    BlockBuilder& Text(std::string_view text);

    // Each string of `data` gets its terminator, and a generic field one more. An empty `text` makes a mark.
    BlockBuilder& Field(HostFieldKind kind, const std::vector<std::string>& data, std::string_view text = "",
                        std::int32_t parameter = 0);

    // A row group of equal cells. Each gets its text and a paragraph end.
    BlockBuilder& Rows(const std::vector<std::vector<std::string>>& rows, std::int32_t cell_width = 2000);

    BlockBuilder& Object(const HostObjectHeader& header, ByteView payload, std::string_view name = "");

    // Anchored at the open paragraph.
    BlockBuilder& Positioned(HostObjectHeaderEx header, ByteView payload, std::string_view name = "");

    // The text from here on belongs to this section.
    BlockBuilder& Section(std::uint16_t number);

    // The index of a string in the block's list.
    std::uint16_t String(std::string_view text);

    // Closes the open paragraph with the terminator. Payloads are valid as long as the builder or a copy of it.
    HostTextBlock Build() const;
    operator HostTextBlock() const { return Build(); }

    FontRec font;
    BlockRun run;  // the format index and the range are filled in
    HostParaFormat para;
    std::uint16_t paragraph_style = 0;
    HostCellFormat cell;

private:
    std::uint16_t NextPosition() const;
    std::uint16_t ParagraphStart() const;
    void AddRun(std::u16string_view text);
    void CloseParagraph();
    ByteView Keep(ByteView payload);

    HostTextBlock block_;
    std::shared_ptr<std::deque<Bytes>> payloads_ = std::make_shared<std::deque<Bytes>>();
};

// Builds a document, taking its parts as they are: nothing is inherited or filled in.
//
//     HostBuilder("Hello\n").Story(HeaderFooterKind::defaultHeader, BlockBuilder("Head")).Build()
class HostBuilder {
public:
    HostBuilder() = default;
    explicit HostBuilder(std::string_view text) { Block(BlockBuilder(text)); }
    explicit HostBuilder(const HostTextBlock& block) { Block(block); }

    HostBuilder& Block(const HostTextBlock& block);

    // A style with the formats of EmptyTextBlock, to be changed through the answer. Its number is styles.size().
    HostStyleRecord& Style(std::string_view name, HostStyleKind kind = HostStyleKind::paragraph);

    // The section with this 0-based index. Missing ones are added: US Letter with margins of an inch.
    HostSection& Section(std::size_t index = 0);
    HostBuilder& Story(HeaderFooterKind kind, const HostTextBlock& block, std::size_t section = 0);

    Bytes Build() const;

    HostDocInfo info;
    std::deque<HostStyle> styles;

private:
    std::vector<Bytes> blocks_;
    std::deque<HostSection> sections_;
};

}  // namespace qn::test
