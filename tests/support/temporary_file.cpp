#include "support/temporary_file.h"

#include <unistd.h>

#include <stdexcept>

namespace qn::test {

TemporaryFile::TemporaryFile(ByteView content, long position) : stream_(std::tmpfile()) {
    if (!stream_ || !platform::WriteAll(Handle(), content)) throw std::runtime_error("cannot make a file");
    Seek(position);
}

TemporaryFile::~TemporaryFile() {
    std::fclose(stream_);
}

platform::FileHandle TemporaryFile::Handle() const {
    return fileno(stream_);
}

Bytes TemporaryFile::Content() const {
    Bytes content(platform::FileSize(Handle()).value());
    Seek(0);
    if (!platform::ReadAll(Handle(), content)) throw std::runtime_error("cannot read the file");
    return content;
}

void TemporaryFile::Seek(long position) const {
    lseek(fileno(stream_), position, SEEK_SET);
}

}  // namespace qn::test
