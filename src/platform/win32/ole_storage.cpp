#include "platform/ole_storage.h"

#include <windows.h>

#include <ole2.h>
#include <wrl/client.h>

#include <cstring>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/compound_file.h"
#include "platform/fault_guard.h"
#include "platform/global_memory.h"
#include "platform/ole_streams.h"
#include "platform/win32/metafile_handle.h"
#include "platform/win32/wide_text.h"

namespace qn::platform {
namespace {

using Microsoft::WRL::ComPtr;

bool Worked(HRESULT result) {
    if (result == E_OUTOFMEMORY || result == STG_E_INSUFFICIENTMEMORY) throw std::bad_alloc();
    return SUCCEEDED(result);
}

Owned<HGLOBAL, FreeGlobal> CopyToGlobal(const void* bytes, std::size_t size) {
    Owned<HGLOBAL, FreeGlobal> block(AllocateGlobal(size));
    void* const copy = LockGlobal(block.get());
    if (copy == nullptr) throw std::bad_alloc();
    std::memcpy(copy, bytes, size);
    UnlockGlobal(block.get());
    return block;
}

// A compound file, opened on a copy of its bytes.
class MemoryStorage {
public:
    bool Open(std::span<const std::uint8_t> file) {
        if (file.empty()) return false;
        auto block = CopyToGlobal(file.data(), file.size());
        if (!Worked(CreateILockBytesOnHGlobal(block.get(), TRUE, &bytes_))) return false;
        block.release();
        return Worked(StgOpenStorageOnILockBytes(bytes_.Get(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr,
                                                 0, &root_));
    }

    IStorage* Root() const { return root_.Get(); }

    std::optional<std::vector<std::uint8_t>> Commit() const {
        STATSTG status{};
        if (!Worked(root_->Commit(STGC_DEFAULT)) || !Worked(bytes_->Stat(&status, STATFLAG_NONAME)))
            return std::nullopt;
        const ULONG size = status.cbSize.LowPart;
        if (size == 0 || status.cbSize.HighPart != 0) return std::nullopt;
        std::vector<std::uint8_t> file(size);
        ULONG read = 0;
        if (!Worked(bytes_->ReadAt({}, file.data(), size, &read)) || read != size) return std::nullopt;
        return file;
    }

private:
    ComPtr<ILockBytes> bytes_;
    ComPtr<IStorage> root_;
};

// Data on its way into or out of a cache.
struct Medium : STGMEDIUM {
    Medium() : STGMEDIUM() {}
    Medium(const Medium&) = delete;
    Medium& operator=(const Medium&) = delete;
    ~Medium() { ReleaseStgMedium(this); }
};

// OLE's own keeper of presentations.
class DataCache {
public:
    bool Create() {
        return Worked(CreateDataCache(nullptr, CLSID_NULL, IID_PPV_ARGS(&persistence_))) &&
               Worked(persistence_.As(&cache_)) && Worked(persistence_.As(&data_));
    }

    bool Load(IStorage* storage) { return Worked(persistence_->Load(storage)); }

    bool SaveAsNew(IStorage* storage) {
        return Worked(persistence_->InitNew(storage)) && Worked(persistence_->Save(storage, FALSE));
    }

    bool SetMetafile(MetafileHandle metafile, LONG width, LONG height) {
        const METAFILEPICT picture{MM_ANISOTROPIC, width, height, metafile.get()};
        Medium medium;
        medium.hMetaFilePict = CopyToGlobal(&picture, sizeof picture).release();
        medium.tymed = TYMED_MFPICT;
        metafile.release();

        FORMATETC format = ContentAs(CF_METAFILEPICT, TYMED_MFPICT);
        DWORD connection = 0;
        return Worked(cache_->Cache(&format, ADVFCACHE_FORCEBUILTIN, &connection)) &&
               Worked(cache_->SetData(&format, &medium, FALSE));
    }

    // Both are empty when there is no such presentation.

    Metafile GetMetafile() const {
        Medium medium;
        if (!Get(ContentAs(CF_METAFILEPICT, TYMED_MFPICT), medium)) return {};
        const auto* const picture = static_cast<const METAFILEPICT*>(LockGlobal(medium.hMetaFilePict));
        const HMETAFILE metafile = picture != nullptr ? picture->hMF : nullptr;
        UnlockGlobal(medium.hMetaFilePict);
        return BytesOfMetafile(metafile).value_or(Metafile());
    }

    std::vector<std::uint8_t> GetBitmap() const {
        Medium medium;
        if (!Get(ContentAs(CF_DIB, TYMED_HGLOBAL), medium)) return {};
        std::vector<std::uint8_t> bitmap(GlobalBlockSize(medium.hGlobal));
        const void* const bytes = LockGlobal(medium.hGlobal);
        if (bytes == nullptr) return {};
        std::memcpy(bitmap.data(), bytes, bitmap.size());
        UnlockGlobal(medium.hGlobal);
        return bitmap;
    }

private:
    static FORMATETC ContentAs(CLIPFORMAT format, TYMED medium) {
        return {.cfFormat = format, .dwAspect = DVASPECT_CONTENT, .lindex = -1, .tymed = medium};
    }

    // Not Worked(): the cache also reports a lack of memory when a damaged stream states an absurd size.
    bool Get(FORMATETC format, Medium& medium) const { return SUCCEEDED(data_->GetData(&format, &medium)); }

    ComPtr<IPersistStorage> persistence_;
    ComPtr<IOleCache> cache_;
    ComPtr<IDataObject> data_;
};

// Empty when there is no such stream.
std::vector<std::uint8_t> ReadRootStream(IStorage* storage, std::u16string_view name) {
    ComPtr<IStream> stream;
    STATSTG status{};
    if (FAILED(
            storage->OpenStream(ToSystemText(name).c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream)) ||
        FAILED(stream->Stat(&status, STATFLAG_NONAME)) || status.cbSize.HighPart != 0) {
        return {};
    }
    std::vector<std::uint8_t> bytes(status.cbSize.LowPart);
    ULONG read = 0;
    if (FAILED(stream->Read(bytes.data(), status.cbSize.LowPart, &read))) return {};
    bytes.resize(read);
    return bytes;
}

// The registry knows a class only while its application is installed, but the object names its class itself.
std::u16string ProgIdOf(IStorage* storage) {
    STATSTG status{};
    wchar_t* name = nullptr;
    if (SUCCEEDED(storage->Stat(&status, STATFLAG_NONAME)) && SUCCEEDED(ProgIDFromCLSID(status.clsid, &name)))
        return FromSystemText(Owned<wchar_t*, CoTaskMemFree>(name).get());
    return ReadProgId(ReadRootStream(storage, kClassStream));
}

// OLE is not bounded against a damaged file: a cycle of sectors can keep it reading for minutes. What the bounded
// reader refuses never reaches it, so both systems take the same files as damaged.
bool IsSoundCompoundFile(std::span<const std::uint8_t> compound_file) {
    return ReadCompoundFile(compound_file).has_value();
}

}  // namespace

std::optional<std::vector<std::uint8_t>> CachePresentation(std::span<const std::uint8_t> compound_file,
                                                           const Metafile& metafile, std::int32_t width,
                                                           std::int32_t height) {
    MemoryStorage storage;
    DataCache cache;
    std::optional<std::vector<std::uint8_t>> file;
    if (!IsSoundCompoundFile(compound_file)) return file;
    // If a stranger's file makes OLE fault, it counts as damaged.
    RunGuarded([&] {
        if (storage.Open(compound_file) && cache.Create() && cache.SetMetafile(OpenMetafile(metafile), width, height) &&
            cache.SaveAsNew(storage.Root())) {
            file = storage.Commit();
        }
    });
    return file;
}

std::optional<OleObjectInfo> InspectOleObject(std::span<const std::uint8_t> compound_file) {
    MemoryStorage storage;
    DataCache cache;
    if (!IsSoundCompoundFile(compound_file) || !storage.Open(compound_file) || !cache.Create() ||
        !cache.Load(storage.Root()))
        return std::nullopt;
    OleObjectInfo object{.prog_id = ProgIdOf(storage.Root()), .metafile = cache.GetMetafile()};
    if (object.metafile.empty()) object.bitmap = cache.GetBitmap();
    return object;
}

}  // namespace qn::platform
