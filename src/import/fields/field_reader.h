#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hostdoc/field_types.h"
#include "import/fields/form_field_reader.h"
#include "import/fields/host_fields.h"
#include "import/parser.h"

namespace qn {

// Reads complex fields, simple fields and hyperlinks. They nest, while a run of the host belongs to one field at
// most: the outermost that the host can use becomes a host field, and the others leave only their result text.
class FieldReader {
public:
    // Once, before the first story.
    void ReadEnabledFieldTypes();
    bool IsFieldTypeEnabled(FieldType type) const;

    // Start handlers. `content` gets the children of the element.
    void OnFldChar();
    void OnFldSimple(ElementHandler content);
    void OnHyperlink(ElementHandler content);

    // For w:t and w:instrText alike: the text goes to the instruction being collected, to `run_text`, or nowhere.
    void SelectTextHandler(TextHandler run_text);

    // To be asked before anything is written to the story.
    bool CanOutputText();

    bool HasOpenField() const { return !stack_.empty(); }

    // At the end of a story. No field outlives it, so flushing the story needs nothing more.
    void ForgetOpenFields();

private:
    struct FieldEntry {};

    std::vector<FieldEntry> stack_;
};

}  // namespace qn
