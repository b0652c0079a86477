#pragma once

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

    platform::FileHandle Handle() const { return handle_; }

    // The whole file. Leaves the position at its end.
    Bytes Content() const;

    void Seek(long position) const;

private:
    static platform::FileHandle Create();

    platform::FileHandle handle_ = Create();
};

}  // namespace qn::test
