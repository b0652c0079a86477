#pragma once

#include <optional>
#include <string>
#include <string_view>

// The targets of links and the folders that they are relative to. Paths take their Windows forms on every platform:
// they are text in a document, and the filter never opens one.

namespace qn {

enum class LocationKind {
    none,
    drivePath,  // C:\docs\a.png
    uncPath,    // \\server\share\a.png
    url,        // http://host/a.png, file:///C:/a.png, mailto:someone
    relative,   // ../a.png
};

// What a text is parsed as.
enum class LocationUse {
    hyperlink,     // anything
    picture,       // anything, without its query and fragment
    folder,        // an absolute location that names a folder, with or without a final slash
    folderOfFile,  // an absolute location whose last segment is dropped
};

// A location in its pieces. Paths have '/' for '\', and a file: URL is split like the path that it stands for.
struct LocationInfo {
    LocationKind kind = LocationKind::none;
    std::u16string scheme;               // of a URL, as written and without its ':'
    std::u16string drive;                // "C:"
    std::optional<std::u16string> host;  // what follows "//": a server or a URL's authority
    std::u16string path;                 // with its leading '/', if it has one
    std::u16string query;                // each with its leading '?' or '#'
    std::u16string fragment;

    bool IsKnown() const { return kind != LocationKind::none; }
    bool IsPath() const { return kind == LocationKind::drivePath || kind == LocationKind::uncPath; }
    bool IsFileUrl() const;

    // The pieces joined; empty when the location is not known.
    std::u16string Text() const;

    // As the host shows it: a path has backslashes, a file: URL becomes a path, any other location is Text().
    std::u16string NativeText() const;
};

LocationInfo ParseLocation(std::u16string_view text, LocationUse use = LocationUse::hyperlink);

// For the import: makes a relative target absolute against `base`, and moves an absolute one under `link_folder`.
// Either may be unknown. `use` is hyperlink or picture. Empty when the target is no location.
std::u16string ResolveLocation(std::u16string_view target, LocationUse use, const LocationInfo& base,
                               const LocationInfo& link_folder);

// For the export: makes a target relative to the document's folder where they share a root. Empty when the target is
// no location.
std::u16string MakeRelativeLocation(std::u16string_view target, const LocationInfo& document_folder);

// Resolves "." and ".." segments. Only a segment that follows a '/' can be removed, so "/../a" and "a/../b" stay.
std::u16string RemoveDotSegments(std::u16string_view path);

}  // namespace qn
