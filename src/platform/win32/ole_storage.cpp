#include "platform/ole_storage.h"

#include <windows.h>

#include <ole2.h>
#include <wrl/client.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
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

// The memory under a compound file. OLE grows its file a sector at a time and writes only the bytes of a stream, so
// the end of a stream's last sector keeps what the memory held: here zeros, where a global block would keep whatever
// the heap held before, from this document or from another.
class ZeroedBytes final : public ILockBytes {
public:
    explicit ZeroedBytes(std::span<const std::uint8_t> file) : bytes_(file.begin(), file.end()) {}
    ZeroedBytes(const ZeroedBytes&) = delete;
    ZeroedBytes& operator=(const ZeroedBytes&) = delete;

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID interface_id, void** object) override {
        if (object == nullptr) return E_POINTER;
        *object = nullptr;
        if (interface_id != IID_IUnknown && interface_id != IID_ILockBytes) return E_NOINTERFACE;
        *object = static_cast<ILockBytes*>(this);
        AddRef();
        return S_OK;
    }

    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }

    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    HRESULT STDMETHODCALLTYPE ReadAt(ULARGE_INTEGER offset, void* buffer, ULONG size, ULONG* read) override {
        const std::size_t start = std::min<ULONGLONG>(offset.QuadPart, bytes_.size());
        const auto count = static_cast<ULONG>(std::min<std::size_t>(size, bytes_.size() - start));
        if (count != 0) std::memcpy(buffer, bytes_.data() + start, count);
        if (read != nullptr) *read = count;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE WriteAt(ULARGE_INTEGER offset, const void* buffer, ULONG size, ULONG* written) override {
        if (written != nullptr) *written = 0;
        if (size == 0) return S_OK;
        const ULONGLONG end = offset.QuadPart + size;
        if (end < offset.QuadPart) return STG_E_MEDIUMFULL;
        if (end > bytes_.size()) {
            const HRESULT grown = Grow(end);
            if (FAILED(grown)) return grown;
        }
        std::memcpy(bytes_.data() + offset.QuadPart, buffer, size);
        if (written != nullptr) *written = size;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Flush() override { return S_OK; }

    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER size) override {
        if (size.QuadPart <= bytes_.size()) {
            bytes_.resize(size.QuadPart);
            return S_OK;
        }
        return Grow(size.QuadPart);
    }

    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER /*offset*/, ULARGE_INTEGER /*size*/, DWORD /*kind*/) override {
        return STG_E_INVALIDFUNCTION;
    }

    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER /*offset*/, ULARGE_INTEGER /*size*/,
                                           DWORD /*kind*/) override {
        return STG_E_INVALIDFUNCTION;
    }

    HRESULT STDMETHODCALLTYPE Stat(STATSTG* status, DWORD /*flag*/) override {
        if (status == nullptr) return STG_E_INVALIDPOINTER;
        *status = STATSTG{};
        status->type = STGTY_LOCKBYTES;
        status->cbSize.QuadPart = bytes_.size();
        return S_OK;
    }

private:
    ~ZeroedBytes() = default;

    // No exception may cross into OLE.
    HRESULT Grow(ULONGLONG size) {
        // A compound file is read back through a 32-bit size.
        if (size > std::numeric_limits<ULONG>::max()) return STG_E_MEDIUMFULL;
        try {
            bytes_.resize(size);
        } catch (const std::bad_alloc&) {
            return STG_E_INSUFFICIENTMEMORY;
        }
        return S_OK;
    }

    std::atomic<ULONG> references_ = 1;
    std::vector<std::uint8_t> bytes_;
};

// A compound file, opened on a copy of its bytes.
class MemoryStorage {
public:
    bool Open(std::span<const std::uint8_t> file) {
        if (file.empty()) return false;
        bytes_.Attach(new ZeroedBytes(file));
        return Worked(StgOpenStorageOnILockBytes(bytes_.Get(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr,
                                                 0, &root_));
    }

    IStorage* Root() const { return root_.Get(); }

    std::optional<std::vector<std::uint8_t>> Commit() const {
        if (!Worked(root_->Commit(STGC_DEFAULT)) || bytes_->Bytes().empty()) return std::nullopt;
        return bytes_->Bytes();
    }

private:
    ComPtr<ZeroedBytes> bytes_;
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
