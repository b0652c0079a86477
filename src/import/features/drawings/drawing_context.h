#pragma once

namespace qn {

class DocumentLocation;
class FieldReader;
class HostFields;
class PackageIndex;
class Parser;
class RunCommitter;
class Sections;
class StringTable;
class Theme;
struct DocumentProperties;
struct HostParams;
struct Story;

// What the drawing readers use of the import.
struct DrawingContext {
    Parser& parser;
    const PackageIndex& package;
    const DocumentLocation& location;
    const DocumentProperties& properties;
    const HostParams& params;
    const Theme& theme;
    const Sections& sections;
    Story& story;
    StringTable& names;
    RunCommitter& runs;
    FieldReader& fields;
    HostFields& host_fields;
};

}  // namespace qn
