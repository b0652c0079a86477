/*
 * Splits link targets into pieces, then joins them to a base, moves them under a folder or makes
 * them relative. Split chooses the kind of location and fills the pieces, with '/' as the
 * separator in paths; ParseLocation trims the result for its use. ResolveLocation and
 * MakeRelativeLocation work on those pieces and put backslashes back only at the end, when the
 * result is not a URL. Folders are expected to come from ParseLocation with a folder use, because
 * the joining code relies on their final slash.
 */
#include "base/location.h"

#include <algorithm>
#include <utility>

#include "base/text.h"

namespace qn {
namespace {

using TextView = std::u16string_view;

std::u16string WithSlashes(TextView text) {
    std::u16string result(text);
    ReplaceChar(result, u'\\', u'/');
    return result;
}

std::u16string WithBackslashes(std::u16string text) {
    ReplaceChar(text, u'/', u'\\');
    return text;
}

// Percent escapes.

std::u16string Decode(TextView text, bool (*stays_escaped)(char16_t)) {
    std::u16string decoded;
    decoded.reserve(text.size());
    while (!text.empty()) {
        // The text is read once and decoded units are not looked at again, so "%2541" becomes
        // "%41" and not "A". A '%' without a readable escape is copied as it stands.
        const auto byte = text.front() == u'%' ? ParseDigits(text.substr(1), 2, 16) : std::nullopt;
        const bool decodes = byte && !stays_escaped(static_cast<char16_t>(*byte));
        decoded += decodes ? static_cast<char16_t>(*byte) : text.front();
        text.remove_prefix(decodes ? 3 : 1);
    }
    return decoded;
}

// Most texts have no escape, and keep their buffer.
std::u16string Decode(std::u16string&& text, bool (*stays_escaped)(char16_t)) {
    if (text.find(u'%') == std::u16string::npos) return std::move(text);
    return Decode(TextView(text), stays_escaped);
}

// The host gives control units a meaning of its own inside a link.
bool IsControl(char16_t unit) {
    return unit < u' ';
}

// Decoding these would change what a server receives.
bool MattersInUrl(char16_t unit) {
    // '%' itself is in the set: decoding "%2541" to "%41" would leave an escape that means "A".
    return IsControl(unit) || unit > u'~' || TextView(u"\"#%&+/;=?").find(unit) != TextView::npos;
}

// Parsing.

// Cuts `text` at its first `mark` and gives the rest; a mark with nothing after it is dropped.
TextView CutAt(TextView& text, char16_t mark) {
    // Without a mark the cut falls at the end and the rest is empty. "a#b" leaves "a" and gives
    // "#b"; "a#" leaves "a" and gives nothing.
    const TextView rest = text.substr(std::min(text.find(mark), text.size()));
    text.remove_suffix(rest.size());
    return rest.size() > 1 ? rest : TextView();
}

bool StartsWithDrive(TextView text, TextView separators) {
    return text.size() >= 2 && IsAsciiLetter(text[0]) && separators.find(text[1]) != TextView::npos;
}

void ReadDriveAndPath(TextView text, LocationInfo& location) {
    location.drive = {text[0], u':'};
    location.path = WithSlashes(text.substr(2));
    // "C:a.png" is taken from the root of the drive, so every drive path starts with '/'.
    if (!location.path.starts_with(u'/')) location.path.insert(0, 1, u'/');
}

void ReadHostAndPath(TextView text, LocationInfo& location) {
    // Without a slash the whole text is the host and the path stays empty, so a path read here is
    // either empty or starts with '/'.
    const TextView host = text.substr(0, text.find(u'/'));
    location.host = host;
    location.path = text.substr(host.size());
}

// What follows the scheme, or a whole relative reference.
void ReadReference(TextView text, LocationInfo& location) {
    location.query = CutAt(text, u'?');
    if (text.starts_with(u"//")) {
        ReadHostAndPath(text.substr(2), location);
    } else {
        location.path = text;
    }
}

// Writers put any number of slashes, and perhaps "localhost", between "file:" and the drive or server.
void ReadFileReference(TextView text, LocationInfo& location) {
    constexpr TextView kFiller = u"/\\:|";
    // After "file:", "///C|/a.png" becomes "C|/a.png" and is read as drive "C:" with path
    // "/a.png". "//server/a.png" has no drive, so "server" becomes the host.
    const auto skip_filler = [&] { text.remove_prefix(std::min(text.find_first_not_of(kFiller), text.size())); };

    location.query = CutAt(text, u'?');
    skip_filler();
    if (const TextView first = text.substr(0, text.find_first_of(kFiller)); EqualNoCase(first, u"localhost")) {
        text.remove_prefix(first.size());
        skip_filler();
    }
    if (StartsWithDrive(text, u":|")) {
        ReadDriveAndPath(text, location);
    } else {
        ReadHostAndPath(WithSlashes(text), location);
    }
}

TextView SchemeOf(TextView text) {
    const auto end = std::ranges::find_if_not(text, [](char16_t unit) {
        return IsAsciiLetter(unit) || IsAsciiDigit(unit) || unit == u'+' || unit == u'-' || unit == u'.';
    });
    // An empty text stops at the first test, which keeps front() from being called on it.
    if (end == text.end() || *end != u':' || !IsAsciiLetter(text.front())) return {};
    return {text.begin(), end};
}

// Unknown when the text is none.
LocationInfo Split(TextView text) {
    LocationInfo location;
    // The fragment is cut before the query, so a '?' after the '#' belongs to the fragment.
    location.fragment = CutAt(text, u'#');
    if (text.empty() && location.fragment.empty()) return location;

    // Tested before the scheme, because "C:" would also pass as a scheme of one letter.
    if (StartsWithDrive(text, u":")) {
        location.kind = LocationKind::drivePath;
        ReadDriveAndPath(text, location);
    } else if (text.starts_with(u"\\\\")) {
        text.remove_prefix(2);
        // No server name can follow here: the text has ended, has a third backslash or starts with
        // the "\\?" prefix. The location stays unknown.
        if (text.empty() || text.front() == u'\\' || text.front() == u'?') {
            return {};
        }
        location.kind = LocationKind::uncPath;
        ReadHostAndPath(WithSlashes(text), location);
    } else if (const TextView scheme = SchemeOf(text); !scheme.empty()) {
        location.kind = LocationKind::url;
        location.scheme = scheme;
        text.remove_prefix(scheme.size() + 1);
        (location.IsFileUrl() ? ReadFileReference : ReadReference)(text, location);
    } else {
        location.kind = LocationKind::relative;
        ReadReference(WithSlashes(text), location);
    }
    return location;
}

// Whether the path starts at a root, as that of "mailto:someone" or of a relative reference does not.
bool IsRooted(const LocationInfo& location) {
    return location.kind != LocationKind::relative && (location.host || location.path.starts_with(u'/'));
}

bool IsLocal(const LocationInfo& location) {
    return location.IsPath() || location.IsFileUrl();
}

// Takes the query and the fragment out of the location.
std::u16string TakeSuffix(LocationInfo& location) {
    std::u16string suffix = location.query + location.fragment;
    location.query.clear();
    location.fragment.clear();
    return suffix;
}

// Resolving.

LocationInfo JoinToBase(LocationInfo target, const LocationInfo& base) {
    target.kind = base.kind;
    target.scheme = base.scheme;
    if (target.host) {
        // A relative "//server/a.png" brings its own host. Against a drive or UNC base it is a UNC
        // path; against a URL it keeps the base's scheme.
        if (base.IsPath()) target.kind = LocationKind::uncPath;
        return target;
    }
    target.drive = base.drive;
    target.host = base.host;
    // A target with a leading '/' replaces the base path but keeps its drive or host. Otherwise
    // "/docs/" and "../a.png" join to "/docs/../a.png", which resolves to "/a.png".
    if (!target.path.starts_with(u'/')) target.path.insert(0, base.path.empty() ? u"/" : base.path);
    target.path = RemoveDotSegments(target.path);
    return target;
}

LocationInfo MoveUnder(const LocationInfo& target, LocationInfo folder) {
    if (target.path.size() <= 1) return folder;
    // The target's path brings its own leading slash. "C:/docs/a.png" under "D:/links/" becomes
    // "D:/links/docs/a.png"; the target's drive or host is dropped.
    if (folder.path.ends_with(u'/')) folder.path.pop_back();
    folder.path += target.path;
    folder.query = target.query;
    folder.fragment = target.fragment;
    return folder;
}

// Making relative.

bool HaveCommonRoot(const LocationInfo& a, const LocationInfo& b) {
    if (!(IsLocal(a) && IsLocal(b)) && !EqualNoCase(a.scheme, b.scheme)) return false;
    if (a.host && b.host) return EqualNoCase(*a.host, *b.host);
    return !a.host && !b.host && EqualNoCase(a.drive, b.drive);
}

std::u16string ComparablePath(const LocationInfo& location) {
    if (location.path.empty()) return u"/";
    // Escapes in a file: URL are decoded so that "%20" compares equal to the space in a plain
    // path.
    return location.IsFileUrl() ? Decode(location.path, IsControl) : location.path;
}

// The way from the folder to the target; empty when there is none or they are the same.
std::u16string RelativePath(const LocationInfo& target, const LocationInfo& folder) {
    if (!IsRooted(target) || !IsRooted(folder) || target.path.size() <= 1 || !HaveCommonRoot(target, folder)) return {};

    const std::u16string from = ComparablePath(folder);
    const std::u16string to = ComparablePath(target);
    const bool ignore_case = target.IsPath() && folder.IsPath();
    const auto fold = [ignore_case](char16_t unit) { return ignore_case ? UpperAscii(unit) : unit; };
    // Both texts start with '/', so at least one unit is common and `common - 1` below cannot
    // wrap.
    const std::size_t common = std::ranges::mismatch(from, to, {}, fold, fold).in1 - from.begin();

    std::u16string path;
    for (const char16_t unit : TextView(from).substr(common)) {
        if (unit == u'/') path += u"../";
    }
    // The match can end inside a segment, so the target is copied from the last slash within the
    // common part. From "/docs/ab/" to "/docs/ac.png", "/docs/a" is common, "b/" adds one "../",
    // and the result is "../ac.png".
    return path.append(to, to.rfind(u'/', common - 1) + 1);
}

// Takes the last segment off a path that ends with '/', unless it is the first or is ".." itself.
bool DropLastSegment(std::u16string& path) {
    // A ".." that could not be resolved must not be removed by the next one, so "/../../a" keeps
    // both.
    if (path.size() < 2 || path.ends_with(u"/../")) return false;
    const std::size_t slash = path.rfind(u'/', path.size() - 2);
    if (slash == path.npos) return false;
    path.resize(slash + 1);
    return true;
}

}  // namespace

bool LocationInfo::IsFileUrl() const {
    return EqualNoCase(scheme, u"file");
}

std::u16string LocationInfo::Text() const {
    constexpr std::size_t kLongestSchemeEnd = TextView(u":///").size();
    std::u16string text;
    text.reserve(scheme.size() + kLongestSchemeEnd + (host ? host->size() + 2 : 0) + drive.size() + path.size() +
                 query.size() + fragment.size());
    if (kind == LocationKind::url) text.append(scheme).append(IsFileUrl() ? u":///" : u":");
    if (host) text.append(u"//").append(*host);
    text.append(drive).append(path).append(query).append(fragment);
    return text;
}

std::u16string LocationInfo::NativeText() const {
    if (!IsFileUrl()) return IsPath() ? WithBackslashes(Text()) : Text();
    constexpr TextView kFilePrefix = u"file:///";
    return WithBackslashes(Decode(Text().substr(kFilePrefix.size()), IsControl));
}

LocationInfo ParseLocation(TextView text, LocationUse use) {
    LocationInfo location = Split(text);
    if (use == LocationUse::hyperlink) return location;
    TakeSuffix(location);
    if (use == LocationUse::picture) return location;

    if (!IsRooted(location)) {
        return {};
    }
    std::u16string& path = location.path;
    if (path.empty()) {
        if (location.IsFileUrl()) path = u"/";
    } else if (use == LocationUse::folderOfFile) {
        // "/docs/a.docx" becomes "/docs/". A rooted path that is not empty has a slash to find.
        path.resize(path.rfind(u'/') + 1);
    } else if (!path.ends_with(u'/')) {
        path += u'/';
    }
    return location;
}

std::u16string ResolveLocation(TextView target, LocationUse use, const LocationInfo& base,
                               const LocationInfo& link_folder) {
    LocationInfo location = ParseLocation(target, use);
    if (!location.IsKnown()) return {};
    if (target.starts_with(u'#')) return std::u16string(target);  // a place in this document

    if (location.kind == LocationKind::relative) {
        if (base.IsKnown()) location = JoinToBase(std::move(location), base);
    } else {
        // "mailto:someone" has no root and is left where it is.
        if (link_folder.IsKnown() && IsRooted(location)) location = MoveUnder(location, link_folder);
        if (location.IsFileUrl()) return location.NativeText();
    }

    const bool is_url = location.kind == LocationKind::url;
    std::u16string text = location.Text();
    if (use == LocationUse::hyperlink) {
        // A file: URL gets this far only when a relative target was joined to a file: base; its
        // escapes are decoded as in a path.
        text = Decode(std::move(text), is_url && !location.IsFileUrl() ? MattersInUrl : IsControl);
    }
    if (is_url) return text;
    return WithBackslashes(std::move(text));
}

std::u16string MakeRelativeLocation(TextView target, const LocationInfo& document_folder) {
    LocationInfo location = ParseLocation(target);
    // Taken out before any slashes are turned, so the query and fragment go back on unchanged.
    const std::u16string suffix = TakeSuffix(location);
    const auto in_folder_style = [&](const std::u16string& text) {
        return document_folder.kind == LocationKind::url ? text : WithBackslashes(text);
    };
    if (location.kind == LocationKind::relative) return in_folder_style(location.Text()) + suffix;
    const std::u16string path = RelativePath(location, document_folder);
    // An empty path means that there is no shared root or nothing to walk, and the target is
    // written in full.
    return (path.empty() ? location.NativeText() : in_folder_style(path)) + suffix;
}

std::u16string RemoveDotSegments(TextView path) {
    std::u16string result;
    while (!path.empty()) {
        const TextView name = path.substr(0, path.find(u'/'));
        const TextView segment = path.substr(0, name.size() + 1);
        path.remove_prefix(segment.size());
        // `result` ends with '/' whenever another segment follows, as DropLastSegment needs. For
        // "/a/../b" it goes "/", "/a/", "/", "/b". A ".." that cannot drop anything is kept as
        // text.
        const bool vanishes = !result.empty() && (name == u"." || (name == u".." && DropLastSegment(result)));
        if (!vanishes) result += segment;
    }
    return result;
}

}  // namespace qn
