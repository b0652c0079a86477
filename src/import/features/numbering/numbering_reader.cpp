/*
 * Reads the numbering part into NumberingDefinitions. Start handlers create a record, point a
 * member at it and descend; the child handlers then fill the record through that member. Levels of
 * definitions and of overrides go through the same ReadLevel. References between records are
 * stored as ids and resolved by LinkNumberingInstances after parsing, so the order of elements in
 * the part does not matter to them.
 */
#include "import/features/numbering/numbering_reader.h"

#include <memory>
#include <optional>

#include "base/text.h"
#include "hostdoc/records/format_records.h"
#include "import/features/numbering/level_text.h"
#include "import/features/numbering/numbering_definitions.h"
#include "import/package_index.h"
#include "import/parser.h"
#include "import/properties/property_recorder.h"

namespace qn {
namespace {

// Eight hexadecimal digits are what the 32 bits of template_code can hold.
constexpr std::size_t kTemplateCodeDigits = 8;

std::optional<std::size_t> AsLevel(std::int32_t number) {
    // std::cmp_greater_equal compares the signed number with the unsigned count by value. What
    // passes is a valid index into the arrays of kListLevelCount levels.
    if (number < 0 || std::cmp_greater_equal(number, kListLevelCount)) return std::nullopt;
    return static_cast<std::size_t>(number);
}

std::uint8_t Separator(std::optional<ST_LevelSuffix> suffix) {
    if (suffix == ST_LevelSuffix::tab) return '\t';
    // An empty suffix, from a value that ParseEnum does not know, equals neither constant and so
    // also ends as kNoCharacter.
    return suffix == ST_LevelSuffix::space ? ' ' : ListFormatRecord::kNoCharacter;
}

// The handlers of the numbering part. Of two definitions, instances, overrides or levels with one key, the first
// counts.
class NumberingReader {
public:
    NumberingReader(Parser& parser, PropertyRecorder& recorder, NumberingDefinitions& definitions)
        : parser_(parser), attributes_(parser.Attributes()), recorder_(recorder), definitions_(definitions) {}

    void OnNumberingRoot() {
        // Under any other root no handler is bound, and the definitions stay as they were.
        if (parser_.WordElement() == Element::numbering)
            parser_.Descend(Bind<&NumberingReader::OnNumberingChild>(this));
    }

private:
    void OnNumberingChild() {
        switch (parser_.WordElement()) {
        case Element::abstractNum: OnAbstractNumStart(); break;
        case Element::num: OnNumStart(); break;
        default: break;
        }
    }

    void OnAbstractNumStart() {
        const auto [entry, is_new] = definitions_.abstracts.try_emplace(ReadInt(Attribute::abstractNumId).value_or(0));
        // A repeated id returns before Descend, so none of its children reach the first
        // definition.
        if (!is_new) return;
        definition_ = &entry->second;
        parser_.Descend(Bind<&NumberingReader::OnAbstractNumChild>(this));
    }

    void OnAbstractNumChild() {
        switch (parser_.WordElement()) {
        case Element::lvl: OnLevelStart(); break;
        case Element::tmpl:
            if (const auto value = attributes_.FindAttribute(Attribute::val)) {
                // A value that does not parse leaves the code as it was.
                definition_->template_code = value->ParseHex(kTemplateCodeDigits).value_or(definition_->template_code);
            }
            break;
        default: break;
        }
    }

    void OnLevelStart() {
        const auto ilvl = AsLevel(ReadInt(Attribute::ilvl).value_or(0));
        if (!ilvl) return;
        // The first argument is the map key, the second goes to the LevelRecord constructor. A
        // level without an ilvl attribute counts as level 0.
        if (const auto [entry, is_new] = definition_->levels.try_emplace(*ilvl, *ilvl); is_new)
            ReadLevel(entry->second);
    }

    void OnNumStart() {
        const std::int32_t num_id = ReadInt(Attribute::numId).value_or(1);
        // In WordprocessingML, numId 0 takes a paragraph out of its list, so no instance may have
        // it. A numId that is not a number reads as 0 and is dropped here too, while an absent one
        // becomes 1.
        if (num_id == 0) return;
        const auto [entry, is_new] = definitions_.instances.try_emplace(num_id);
        if (!is_new) return;
        instance_ = &entry->second;
        parser_.Descend(Bind<&NumberingReader::OnNumChild>(this));
    }

    void OnNumChild() {
        switch (parser_.WordElement()) {
        case Element::abstractNumId:
            // Only the id is kept, as the definition it names may not have been read yet.
            instance_->abstract_id = attributes_.ReadIntVal().value_or(instance_->abstract_id);
            break;
        case Element::lvlOverride: OnLvlOverrideStart(); break;
        default: break;
        }
    }

    void OnLvlOverrideStart() {
        const auto number = ReadInt(Attribute::ilvl);
        // Unlike a level of a definition, an override without an ilvl attribute is skipped rather
        // than taken for level 0.
        const auto ilvl = number ? AsLevel(*number) : std::nullopt;
        if (!ilvl || !instance_->overrides.try_emplace(*ilvl).second) return;
        overridden_level_ = *ilvl;
        parser_.Descend(Bind<&NumberingReader::OnLvlOverrideChild>(this));
    }

    void OnLvlOverrideChild() {
        // OnLvlOverrideStart has added this entry, so operator[] finds it and creates nothing.
        LevelOverride& override = instance_->overrides[overridden_level_];
        switch (parser_.WordElement()) {
        case Element::startOverride:
            if (const auto start = attributes_.ReadIntVal()) override.start = start;
            break;
        case Element::lvl:
            // The record starts from the defaults of LevelRecord: what the override leaves out is
            // not taken from the definition's level.
            override.level = std::make_unique<LevelRecord>(overridden_level_);
            ReadLevel(*override.level);
            break;
        default: break;
        }
    }

    void ReadLevel(LevelRecord& level) {
        // The record must stay where it is until OnLevelEnd. Map nodes and the unique_ptr both see
        // to that.
        level_ = &level;
        parser_.Descend(Bind<&NumberingReader::OnLevelChild>(this), Bind<&NumberingReader::OnLevelEnd>(this));
    }

    void OnLevelChild() {
        switch (parser_.WordElement()) {
        case Element::start: level_->start = attributes_.ReadIntVal().value_or(level_->start); break;
        case Element::numFmt: SetLevelNumFmt(); break;
        case Element::lvlRestart: SetLevelRestart(); break;
        case Element::isLgl: level_->is_legal = attributes_.ReadOnOffVal(); break;
        case Element::suff: SetLevelSuffix(); break;
        case Element::lvlText: SetLevelText(); break;
        // Properties are recorded here and applied only when a paragraph uses the level, as
        // Numbering does with ApplyParagraphPropertyTokens.
        case Element::pPr: recorder_.RecordPPr(level_->paragraph); break;
        case Element::rPr: recorder_.RecordRPr(level_->run); break;
        default: break;
        }
    }

    // The analysis takes the whole record, so it waits until the format, the text and the other
    // children are in.
    void OnLevelEnd() { AnalyzeLevelText(*level_); }

    void SetLevelNumFmt() {
        if (const auto value = attributes_.FindWordAttribute(Attribute::val)) {
            level_->format = value->ParseEnum<ST_NumberFormat>().value_or(ST_NumberFormat::decimal);
        }
    }

    void SetLevelRestart() {
        const auto value = attributes_.ReadIntVal();
        // A negative value would turn into a huge level in the cast. 0 is kept: it means that no
        // higher level restarts this one.
        if (value && *value >= 0) level_->restart_level = static_cast<std::size_t>(*value);
    }

    void SetLevelSuffix() {
        if (const auto value = attributes_.FindWordAttribute(Attribute::val)) {
            level_->separator = Separator(value->ParseEnum<ST_LevelSuffix>());
        }
    }

    void SetLevelText() {
        if (const auto value = attributes_.FindWordAttribute(Attribute::val)) {
            level_->text = CutText(value->Text(), kMaxLevelTextLength);
        }
    }

    // Nothing when the attribute is absent, 0 when it is not a number.
    std::optional<std::int32_t> ReadInt(Attribute name) {
        // The value_or of a caller thus covers only the absent attribute: numId="x" gives 0, not
        // the caller's 1.
        const auto value = attributes_.FindWordAttribute(name);
        if (!value) return std::nullopt;
        return value->ParseInt32().value_or(0);
    }

    Parser& parser_;
    AttributeIterator& attributes_;
    PropertyRecorder& recorder_;
    NumberingDefinitions& definitions_;

    // Each is set by a start handler just before it descends, and is meaningful only in the
    // handlers below that element.
    AbstractNumRecord* definition_ = nullptr;
    NumRecord* instance_ = nullptr;
    std::size_t overridden_level_ = 0;
    LevelRecord* level_ = nullptr;
};

}  // namespace

void ReadNumberingPart(PackageIndex& package, Parser& parser, PropertyRecorder& recorder,
                       NumberingDefinitions& definitions) {
    NumberingReader reader(parser, recorder, definitions);
    package.ParsePart(WellKnownPart::numbering, Bind<&NumberingReader::OnNumberingRoot>(&reader));
    // Needs the complete maps: it stores pointers to definitions in the instances, which hold as
    // long as the abstracts keep their entries.
    definitions.LinkNumberingInstances();
}

}  // namespace qn
