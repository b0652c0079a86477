#pragma once

#include <cstdio>

#include "base/bytes.h"
#include "platform/file.h"

namespace qn::test {

// A file as a host passes it: open for reading and writing, at a given position.
class TemporaryFile {
public:
    explicit TemporaryFile(ByteView content = {}, long position = 0);
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile();

    platform::FileHandle Handle() const;

    // The whole file. Leaves the position at its end.
    Bytes Content() const;

private:
    void Seek(long position) const;

    std::FILE* stream_ = nullptr;
};

}  // namespace qn::test
