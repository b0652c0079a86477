#include "base/location.h"

#include <gtest/gtest.h>

#include "base/text.h"

namespace qn {
namespace {

using enum LocationUse;

LocationInfo Folder(std::string_view text) {
    return ParseLocation(ToUtf16(text), folder);
}

TEST(Location, IsNormalisedByParsing) {
    using enum LocationKind;
    const struct {
        const char* text;
        LocationUse use;
        LocationKind kind;
        const char* normal;
    } cases[] = {
        {"C:", hyperlink, drivePath, "C:/"},
        {R"(C:foo\a?b#c\d)", hyperlink, drivePath, R"(C:/foo/a?b#c\d)"},
        {R"(\\server\share)", hyperlink, uncPath, "//server/share"},
        {R"(\\?\C:\x)", hyperlink, none, ""},
        {R"(\\)", hyperlink, none, ""},
        {"#", hyperlink, none, ""},
        {"file://localhost/C:/x", hyperlink, url, "file:///C:/x"},
        {R"(FILE:\:|c|x\y)", hyperlink, url, "FILE:///c:/x/y"},
        {"file://server/share", hyperlink, url, "file://///server/share"},
        {"file://localhost2/x", hyperlink, url, "file://///localhost2/x"},
        {R"(http://h/a\b?#)", hyperlink, url, R"(http://h/a\b)"},
        {"http://h/a.png?q#f", picture, url, "http://h/a.png"},
        {R"(a\b:c#d)", hyperlink, relative, "a/b:c#d"},
        {R"(C:\docs)", folder, drivePath, "C:/docs/"},
        {R"(C:\docs\letter.docx)", folderOfFile, drivePath, "C:/docs/"},
        {"http://h?q", folder, url, "http://h"},
        {"/docs", folder, none, ""},
        {"mailto:me", folder, none, ""},
    };
    for (const auto& [text, use, kind, normal] : cases) {
        const LocationInfo location = ParseLocation(ToUtf16(text), use);
        EXPECT_EQ(location.kind, kind) << text;
        EXPECT_EQ(ToUtf8(location.Text()), normal);
    }
}

TEST(Location, IsSplitAtItsRoot) {
    const LocationInfo unc = ParseLocation(uR"(\\server\share)");
    EXPECT_EQ(unc.host, u"server");
    EXPECT_EQ(unc.path, u"/share");
    EXPECT_EQ(ParseLocation(u"file://localhost/C:/x").drive, u"C:");
    EXPECT_EQ(ParseLocation(u"/a/b").host, std::nullopt);
    EXPECT_EQ(Folder("file:///C:/My%20Docs/").NativeText(), uR"(C:\My Docs\)");
}

TEST(Location, IsResolvedForTheImport) {
    const struct {
        const char* target;
        const char* base;
        const char* link_folder;
        const char* resolved;
        LocationUse use = hyperlink;
    } cases[] = {
        {"img/a.png", R"(C:\docs\)", "", R"(C:\docs\img\a.png)"},
        {"../a%20b.doc#top", R"(\\s\share\docs)", "", R"(\\s\share\a b.doc#top)"},
        {"img/a%20b.png?v=1", "", "", R"(img\a%20b.png)", picture},
        {"a/b?q", "http://h", "", "http://h/a/b?q"},
        {"//other/x", "https://h/docs", "", "https://other/x"},
        {"//server/x", R"(C:\docs)", "", R"(\\server\x)"},
        {"#bm", R"(C:\docs\)", "", "#bm"},
        {R"(\\?\x)", R"(C:\docs\)", "", ""},
        // Against a file: URL the result is one too, and keeps the drive or server.
        {"a.doc", "file:///C:/docs/", "", "file:///C:/docs/a.doc"},
        {"/x/y", "file:///C:/docs/", "", "file:///C:/x/y"},
        {"../../x/y", "file:///C:/docs/", "", "file:///C:/../x/y"},
        {"/x/y", "file://server/docs/", "", "file://///server/x/y"},
        {"file:///C:/a%20b%2520%00.png", "", "", R"(C:\a b%20%00.png)", picture},
        // Escapes.
        {"http://h/%4a%zz%%34%4", "", "", "http://h/J%zz%4%4"},
        {"http://h/a%20b%C3%A4?q=a%26b%3D%25%41%01", "", "", "http://h/a b%C3%A4?q=a%26b%3D%25A%01"},
        {R"(C:\a%26b%1F)", "", "", R"(C:\a&b%1F)"},
        // The link folder.
        {"http://h/a/b?q", "", R"(D:\links)", R"(D:\links\a\b?q)"},
        {R"(C:\a\b)", "", "http://host", "http://host/a/b"},
        {"file:///C:/x", "", R"(D:\links)", R"(D:\links\x)"},
        {R"(\\s\share\x)", "", "file:///D:/my%20links", R"(D:\my links\share\x)"},
        {"http://h/", "", R"(D:\links)", R"(D:\links\)"},
        {"mailto:me@h/x", "", R"(D:\links)", "mailto:me@h/x"},
        {"a.doc", R"(C:\docs)", R"(D:\links)", R"(C:\docs\a.doc)"},
    };
    for (const auto& [target, base, link_folder, resolved, use] : cases) {
        EXPECT_EQ(ToUtf8(ResolveLocation(ToUtf16(target), use, Folder(base), Folder(link_folder))), resolved);
    }
}

TEST(Location, IsMadeRelativeForTheExport) {
    const struct {
        const char* target;
        const char* folder;
        const char* relative;
    } cases[] = {
        {R"(C:\docs\img\a.png)", R"(C:\docs\)", R"(img\a.png)"},
        {R"(c:\DOCS\img\a.png#x)", R"(C:\docs\sub\)", R"(..\img\a.png#x)"},
        {R"(C:\docs2\a.png)", R"(C:\docs\)", R"(..\docs2\a.png)"},
        {R"(D:\docs\a.png)", R"(C:\docs\)", R"(D:\docs\a.png)"},
        {R"(C:\docs\)", R"(C:\docs\)", R"(C:\docs\)"},
        {"file://SERVER/s/a%20b", R"(\\server\s)", "a b"},
        {R"(C:\my docs\img\a.png)", "file:///C:/my%20docs/", "img/a.png"},
        {"file:///D:/docs/a.png", "file:///C:/docs/", R"(D:\docs\a.png)"},
        {"file://one/docs/a.png", "file://two/docs/", R"(\\one\docs\a.png)"},
        {"HTTP://H/Docs/a?q=1/2", "http://h/docs/", "../Docs/a?q=1/2"},
        {"http://h/a", "http://h", "a"},
        {"https://h/docs/a", "http://h/docs/", "https://h/docs/a"},
        {"http://h/docs/a", R"(\\h\docs)", "http://h/docs/a"},
        {"mailto:me", R"(C:\docs)", "mailto:me"},
        {"img/a#x/y", "", R"(img\a#x/y)"},
        {R"(img\a)", "http://h/", "img/a"},
        {R"(\\?\x)", R"(C:\docs)", ""},
    };
    for (const auto& [target, document_folder, relative] : cases) {
        EXPECT_EQ(ToUtf8(MakeRelativeLocation(ToUtf16(target), Folder(document_folder))), relative);
    }
}

TEST(Location, LosesItsDotSegments) {
    const std::pair<const char*, const char*> cases[] = {
        {"/a/./b/../c", "/a/c"},
        {"/a/b/..", "/a/"},
        {"/a/.", "/a/"},
        {"/a/b/../../../../c", "/../../c"},
        {"/a/..b/.c", "/a/..b/.c"},
        {"./a", "./a"},
        {"word/../a", "word/../a"},
        {"/word/../media/a.png", "/media/a.png"},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(ToUtf8(RemoveDotSegments(ToUtf16(path))), expected);
}

}  // namespace
}  // namespace qn
