/*
 * Fills a newly created file and reads it back whole through one handle, whose position both steps
 * share.
 */
#include "support/temporary_file.h"

#include <stdexcept>

namespace qn::test {

TemporaryFile::TemporaryFile(ByteView content, long position) {
    if (handle_ == platform::kNoFile || !platform::WriteAll(handle_, content))
        throw std::runtime_error("cannot make a file");
    Seek(position);
}

Bytes TemporaryFile::Content() const {
    Bytes content(platform::FileSize(handle_).value());
    // Reading starts at the current position, which may be anywhere.
    Seek(0);
    if (!platform::ReadAll(handle_, content)) throw std::runtime_error("cannot read the file");
    return content;
}

}  // namespace qn::test
