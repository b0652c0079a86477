/*
 * Wraps an unnamed temporary file as a bare descriptor.
 */
#include "support/temporary_file.h"

#include <unistd.h>

#include <cstdio>

namespace qn::test {

platform::FileHandle TemporaryFile::Create() {
    std::FILE* const stream = std::tmpfile();
    if (stream == nullptr) return platform::kNoFile;
    // The duplicate keeps the file open when the stream is closed, leaving one descriptor to
    // release.
    const int descriptor = dup(fileno(stream));
    std::fclose(stream);
    return descriptor;
}

TemporaryFile::~TemporaryFile() {
    close(static_cast<int>(handle_));
}

void TemporaryFile::Seek(long position) const {
    lseek(static_cast<int>(handle_), position, SEEK_SET);
}

}  // namespace qn::test
