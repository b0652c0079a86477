// The members of a package, zipped here so that no checksum stands in the fuzzer's way. An input is a sequence of
// kMemberMark, a name, a line feed and the member's bytes.

#include <string_view>

#include "base/zip/zip_package.h"
#include "harness.h"

namespace {

constexpr std::string_view kMemberMark = "\n==member ";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qn::ZipPackage package;
    for (std::string_view rest = qn::ByteView(data, size).Chars(); rest.starts_with(kMemberMark);) {
        rest.remove_prefix(kMemberMark.size());
        const std::string_view member = rest.substr(0, rest.find(kMemberMark));
        rest.remove_prefix(member.size());

        const std::size_t name_end = member.substr(0, 200).find('\n');
        if (name_end == std::string_view::npos || name_end < 2) return -1;
        const auto content = qn::BytesOfElements(member.substr(name_end + 1));
        if (!package.AddPart(member.substr(0, name_end), content)) return -1;
    }
    qn::fuzz::ImportAndExport(package.SaveToGlobal().View());
    return 0;
}
