#pragma once

#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hostdoc/records/field_types.h"
#include "import/fields/form_field_reader.h"
#include "import/fields/host_fields.h"
#include "import/parser.h"
#include "import/properties/format_state.h"

namespace qn {

class FontTable;
class LinkFields;
class PageFields;
class SymbolWriter;
struct HostParams;

// Reads complex fields, simple fields and hyperlinks. They nest, while a run of the host belongs to one field at
// most: the outermost that the host can use becomes a host field, and the others leave only their result text.
class FieldReader {
public:
    FieldReader(Parser& parser, const HostParams& params, Story& story, const FormatState& formats,
                HostFields& host_fields, LinkFields& links, PageFields& pages, FontTable& fonts, SymbolWriter& symbols);

    // Once, before the first story.
    void ReadEnabledFieldTypes();
    bool IsFieldTypeEnabled(FieldType type) const;

    // Start handlers. `content` gets the children of the element.
    void OnFldChar();
    void OnFldSimple(ElementHandler content);
    void OnHyperlink(ElementHandler content);

    // For w:instrText: the text goes to the instruction being collected, to `run_text`, or nowhere.
    void SelectTextHandler(TextHandler run_text);

    // To be asked before anything is written to the story.
    bool CanOutputText() { return !formats_.run.IsHidden() && (stack_.empty() || CanOutputResult()); }

    bool HasOpenField() const { return !stack_.empty(); }

    void BeginStory();
    // At the end of a story. No field outlives it, so flushing the story needs nothing more.
    void ForgetOpenFields();

private:
    // One open field or hyperlink.
    struct FieldEntry {
        enum class Stage { instruction, result, ended };
        // Whether it is a generic field of the host, or one that encloses it is.
        enum class Generic { no, allowed, enclosed };

        Stage stage = Stage::instruction;
        Generic generic = Generic::no;
        bool is_simple = false;
        bool is_silenced = false;  // it stands where no text is kept, and is not even parsed
        bool drops_result = false;
        bool owns_host_field = false;
        bool marker_awaits_format = false;  // a page field takes the format of its result
        FieldType type = FieldType::unknown;
        std::int32_t position = 0;  // the length of the story where its result begins
        std::u16string instruction;
        std::unique_ptr<FormFieldData> form_data;
    };

    void OnFldCharBegin();
    void OnFldCharSeparate();
    void OnFldCharEnd();
    void OnFldCharChild();
    void AppendInstrText(std::u16string_view text) { stack_.back().instruction += text; }
    void ReadResult(ElementHandler content);
    bool CanOutputResult();

    FieldEntry& PushFieldEntry(FieldEntry::Stage stage);
    void PopFieldEntry();

    void ParseFieldInstruction(FieldEntry& field);
    bool MayBecomeGeneric(const FieldEntry& field) const;
    void ConvertFieldInstruction(FieldEntry& field, std::u16string_view arguments);
    void EvaluateField(FieldEntry& field, std::u16string_view arguments);
    void InsertSymbol(FieldEntry& field, std::u16string_view arguments);

    Parser& parser_;
    const HostParams& params_;
    Story& story_;
    const FormatState& formats_;
    HostFields& host_fields_;
    LinkFields& links_;
    PageFields& pages_;
    FontTable& fonts_;
    SymbolWriter& symbols_;
    FormFieldReader form_fields_;
    std::bitset<kFieldTypeCount> enabled_types_;
    std::vector<FieldEntry> stack_;
};

}  // namespace qn
