/*
 * Supplies the Win32 side of a temporary file that disappears when its handle is closed.
 */
#include "support/temporary_file.h"

#include <windows.h>

namespace qn::test {

platform::FileHandle TemporaryFile::Create() {
    wchar_t folder[MAX_PATH]{};
    wchar_t path[MAX_PATH]{};
    // Given 0 as its number, GetTempFileNameW picks an unused name and also creates the file,
    // which is why it is opened below with OPEN_EXISTING.
    if (GetTempPathW(MAX_PATH, folder) == 0 || GetTempFileNameW(folder, L"qn", 0, path) == 0) return platform::kNoFile;
    return reinterpret_cast<platform::FileHandle>(
        CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr));
}

TemporaryFile::~TemporaryFile() {
    CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

void TemporaryFile::Seek(long position) const {
    SetFilePointer(reinterpret_cast<HANDLE>(handle_), position, nullptr, FILE_BEGIN);
}

}  // namespace qn::test
