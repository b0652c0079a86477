#pragma once

#include <cstdint>
#include <optional>
#include <type_traits>

#include "import/properties/para_format.h"
#include "import/properties/property_readers.h"

namespace qn {

// Reads the children of w:pPr that both a paragraph and a style may have, into a CParaFormat or a ParagraphProperties.
template <class Target>
class ParagraphPropertyReader {
public:
    explicit ParagraphPropertyReader(Parser& parser) : parser_(parser), sides_(parser) {}

    // Takes the child that is starting. The target must stay in place until the child ends.
    void Read(Target& target);

    // Takes a w:numPr.
    void ReadNumbering(Target& target, ElementHandler end = {});

private:
    static constexpr bool kDirect = std::is_same_v<Target, CParaFormat>;

    // A length that cannot be read leaves a format as it is, but is recorded as 0.
    template <class Field>
    static void StoreLength(Field& field, std::optional<std::int32_t> length) {
        if (length || !kDirect) field = length.value_or(0);
    }

    void ReadIndents(Target& target);
    void ReadSpacing(Target& target);
    void ReadJustification(Target& target);
    void OnNumPrChild();
    void OnTab();

    Parser& parser_;
    SideGroupReader sides_;
    Target* target_ = nullptr;
};

}  // namespace qn
