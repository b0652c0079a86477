/*
 * Reads the content of each w:sdt with the handler its caller gave, and keeps at most one control
 * at a time as a field of the host. BeginSdt decides whether to keep it and starts the capture of
 * its XML, ReadSdtLock gathers its locks, StoreSdtField opens the field and OnSdtEnd closes it.
 */
#include "import/features/content_control_reader.h"

#include "base/text.h"
#include "base/vocabulary/values.h"
#include "import/fields/field_reader.h"
#include "import/fields/host_fields.h"

namespace qn {
namespace {

// The state byte of a control's runs.
constexpr std::uint8_t kCannotBeDeleted = 0x01;
constexpr std::uint8_t kCannotBeEdited = 0x02;

FieldType FieldTypeOf(SdtLevel level) {
    switch (level) {
    case SdtLevel::cell: return FieldType::sdtCell;
    case SdtLevel::run: return FieldType::sdtRun;
    case SdtLevel::block: return FieldType::sdtBlock;
    case SdtLevel::row: return FieldType::sdtRow;
    }
    return FieldType::unknown;
}

}  // namespace

void ContentControlReader::BeginSdt(SdtLevel level, ElementHandler content) {
    // Pushed for controls that are not kept as well, since OnSdtChild reads the last entry and
    // OnSdtEnd removes it.
    content_handlers_.push_back(content);
    parser_.Descend(Bind<&ContentControlReader::OnSdtChild>(this), Bind<&ContentControlReader::OnSdtEnd>(this));

    const FieldType type = FieldTypeOf(level);
    if (kept_depth_ != 0 || host_fields_.IsOpen() || parser_.IsCapturing() || !fields_.IsFieldTypeEnabled(type)) return;
    // Kept at depth 1, a control nested in it makes the size 2, so IsInKeptControl is false there
    // and the inner lock and end leave the field alone.
    kept_depth_ = content_handlers_.size();
    type_ = type;
    locks_ = 0;
    parser_.CaptureContentControl(Bind<&ContentControlReader::StoreSdtField>(this));
}

void ContentControlReader::OnSdtChild() {
    switch (parser_.WordElement()) {
    case Element::sdtContent: parser_.Descend(content_handlers_.back()); break;
    case Element::sdtPr:
        if (IsInKeptControl()) parser_.Descend(Bind<&ContentControlReader::ReadSdtLock>(this));
        break;
    default: break;
    }
}

void ContentControlReader::ReadSdtLock() {
    if (parser_.WordElement() != Element::lock) return;
    // A lock with a missing or unreadable value leaves the control unlocked.
    const AttrValue value = parser_.Attributes().FindWordAttribute(Attribute::val).value_or(AttrValue());
    switch (value.ParseEnum<ST_Lock>().value_or(ST_Lock::unlocked)) {
    case ST_Lock::sdtLocked: locks_ = kCannotBeDeleted; break;
    case ST_Lock::contentLocked: locks_ = kCannotBeEdited; break;
    case ST_Lock::sdtContentLocked: locks_ = kCannotBeDeleted | kCannotBeEdited; break;
    case ST_Lock::unlocked: break;
    }
}

void ContentControlReader::StoreSdtField(std::string_view xml) {
    // The field data ends with a null character. The locks go in here, so w:lock must have been
    // read by now.
    host_fields_.OpenGeneric(type_, ToUtf16(xml) + u'\0', locks_);
}

void ContentControlReader::OnSdtEnd() {
    // Tested before the pop below, which changes the depth it compares.
    if (IsInKeptControl()) {
        // A page field may have ended the control already.
        if (host_fields_.IsContentControlOpen()) host_fields_.EndFieldRun(HostFields::WhenEmpty::mark);
        kept_depth_ = 0;
    }
    content_handlers_.pop_back();
}

}  // namespace qn
