#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

#include "base/bytes.h"
#include "base/global_mem.h"
#include "base/zip/part.h"

namespace qn {

// A ZIP archive without ZIP64, encryption or spanning. The import opens one; the export fills one and saves it.
class ZipPackage {
public:
    // Reads the directory; damage inside a member shows only when its bytes are asked for. Anything may follow the
    // archive in `image`, which must outlive the package.
    [[nodiscard]] bool Open(ByteView image);

    // The member of exactly this name, after one leading '/'; null when there is none.
    const Part* GetPart(std::string_view utf8_name) const;
    const Part* GetPart(std::u16string_view name) const;

    std::size_t PartCount() const { return members_.size(); }

    // Each member, in the order of their names.
    template <class Visit>
    void ForEachPart(Visit visit) const {
        for (const auto& member : members_) visit(member.second);
    }

    // False when the name is taken.
    [[nodiscard]] bool AddPart(Part part);
    [[nodiscard]] bool AddPart(std::string_view name, ByteView bytes);

    // As AddPart, for bytes that stay as they are until the package is saved: they are deflated then, straight into the
    // archive, and need not be held a second time in the meantime.
    [[nodiscard]] bool AddLastingPart(std::string_view name, ByteView bytes);

    // The archive, with its members in the order of their names. The holder is empty when there are no members or more
    // than the format can hold. Throws std::bad_alloc.
    CGlobalMem SaveToGlobal();

private:
    PartCompressor& Compressor(std::string_view name);
    std::uint64_t ComputeSize();
    void PackLastingParts();
    std::size_t Write(std::span<std::uint8_t> image);

    std::map<std::string_view, Part> members_;  // each key is its member's own name
    std::optional<PartCompressor> compressor_;
};

// An OLE compound file: an old binary document, or an encrypted package.
bool IsCompoundFile(ByteView bytes);

}  // namespace qn
