/*
 * Keeps zero-filled memory blocks behind opaque handles, with a lock count for each. One
 * process-wide table maps handles to blocks, and its mutex is held while a handle is looked up and
 * its block is used. A caller allocates, locks to get an address, unlocks and finally frees. The
 * mutex does not cover what the caller then does through that address.
 */
#include "platform/global_memory.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <tuple>

#include "platform/posix/heap_block.h"

namespace qn::platform {
namespace {

struct FreeBytes {
    void operator()(void* bytes) const { std::free(bytes); }
};

struct Block {
    std::unique_ptr<void, FreeBytes> bytes;
    std::size_t size = 0;
    unsigned locks = 0;
};

// A handle is a serial number, not an address: a dead one stays dead, and a wild one is never followed.
struct Registry {
    std::mutex mutex;
    std::map<GlobalHandle, Block> blocks;
    std::uintptr_t last_handle = 0;
};

// Never destroyed, so that a host may still free its blocks while the process exits.
Registry& TheRegistry() {
    alignas(Registry) static std::byte storage[sizeof(Registry)];
    static auto* const registry = new (storage) Registry;
    return *registry;
}

// What `action` makes of a live block, else `otherwise`.
template <class Result, class Action>
Result WithBlock(GlobalHandle handle, Result otherwise, Action action) {
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    const auto found = registry.blocks.find(handle);
    return found != registry.blocks.end() ? action(found->second) : otherwise;
}

}  // namespace

GlobalHandle AllocateGlobal(std::size_t size) {
    Block block{.size = size};
    // A size of 0 gives a live handle without memory, so null from here means failure only.
    if (size != 0) {
        block.bytes.reset(AllocateHeapBlock(size));
        if (!block.bytes) return nullptr;
    }
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    try {
        // Counting up before use makes the first handle 1, which keeps null free to report
        // failure.
        return registry.blocks.emplace(reinterpret_cast<GlobalHandle>(++registry.last_handle), std::move(block))
            .first->first;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

bool FreeGlobal(GlobalHandle block) {
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    return registry.blocks.erase(block) != 0;
}

bool ShrinkGlobal(GlobalHandle handle, std::size_t size) {
    return WithBlock(handle, false, [&](Block& found) {
        // realloc may move the bytes, so a locked block, whose address a caller may hold, is
        // refused. Growing is refused because realloc would not zero the added bytes.
        if (found.locks != 0 || size == 0 || size > found.size) return false;
        void* const bytes = std::realloc(found.bytes.get(), size);
        if (bytes == nullptr) return false;
        // realloc has already disposed of the old address. Without the release, reset would free
        // it a second time.
        std::ignore = found.bytes.release();
        found.bytes.reset(bytes);
        found.size = size;
        return true;
    });
}

void* LockGlobal(GlobalHandle block) {
    return WithBlock<void*>(block, nullptr, [](Block& found) {
        // A block of size 0 has no address and is not counted, so a null result needs no matching
        // unlock.
        if (found.bytes) ++found.locks;
        return found.bytes.get();
    });
}

bool UnlockGlobal(GlobalHandle block) {
    return WithBlock(block, false, [](Block& found) {
        if (found.locks != 0) --found.locks;
        // True means that locks remain. The last unlock gives false, as do a block that was not
        // locked and an unknown handle.
        return found.locks != 0;
    });
}

std::size_t GlobalBlockSize(GlobalHandle block) {
    return WithBlock<std::size_t>(block, 0, [](const Block& found) { return found.size; });
}

std::optional<unsigned> GlobalLockCount(GlobalHandle block) {
    return WithBlock<std::optional<unsigned>>(block, std::nullopt, [](const Block& found) { return found.locks; });
}

}  // namespace qn::platform
