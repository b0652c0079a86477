/* What a host needs in order to call the filter. Windows has these services itself, and there the names below stand
 * for the system's; elsewhere the filter's library provides them. All of them may be called from any thread. */

#ifndef QN_DOX_HOST_SERVICES_H
#define QN_DOX_HOST_SERVICES_H

#include <stddef.h>

#include "qn_dox/filter.h"

enum {
    QN_GMEM_MOVEABLE = 0x2, /* for QN_GlobalAlloc */
    QN_GMEM_ZEROINIT = 0x40,
    QN_GMEM_LOCKCOUNT = 0xFF, /* from QN_GlobalFlags */
    QN_GMEM_INVALID_HANDLE = 0x8000
};

#ifdef _WIN32

#include <windows.h>

#define QN_GlobalAlloc GlobalAlloc
#define QN_GlobalLock GlobalLock
#define QN_GlobalUnlock GlobalUnlock
#define QN_GlobalSize GlobalSize
#define QN_GlobalFlags GlobalFlags
#define QN_GlobalFree GlobalFree

#else

#ifdef __cplusplus
extern "C" {
#endif

/* A new block, or null when memory is short. Every block is movable and zero-filled, whatever the flags say. */
QN_API QN_GlobalHandle QN_GlobalAlloc(unsigned flags, size_t size);

/* The block's bytes, which stay valid until the matching unlock. Null for an empty block or an unknown handle. */
QN_API void* QN_GlobalLock(QN_GlobalHandle block);

/* Non-zero while other locks remain. */
QN_API int QN_GlobalUnlock(QN_GlobalHandle block);

/* Exactly the size that was asked for; 0 for an unknown handle. */
QN_API size_t QN_GlobalSize(QN_GlobalHandle block);

/* The number of locks, or QN_GMEM_INVALID_HANDLE. */
QN_API unsigned QN_GlobalFlags(QN_GlobalHandle block);

/* Null when the block has been freed; an unknown handle comes back. */
QN_API QN_GlobalHandle QN_GlobalFree(QN_GlobalHandle block);

/* Stands in for the window that measures text frames during an import. The filter calls it on the importing thread.
 * Sizes are pixels, at 96 to the inch. */
typedef struct QN_WindowSize {
    int32_t width;
    int32_t height;
} QN_WindowSize;

typedef struct QN_WindowCallbacks {
    void* context;
    /* Gets the host's own messages and WM_GETMINMAXINFO, with the numbers and records that they have on Windows. */
    intptr_t (*send_message)(void* context, uint32_t message, uintptr_t word, void* record);
    void (*get_size)(void* context, QN_WindowSize* window, QN_WindowSize* client_area);
    void (*resize)(void* context, QN_WindowSize window);
} QN_WindowCallbacks;

/* The value for HostParamRecord's `window`; 0 when a callback is missing or memory is short. */
QN_API uint64_t QN_RegisterWindow(const QN_WindowCallbacks* callbacks);

/* Not to be called while an import uses the window. */
QN_API void QN_UnregisterWindow(uint64_t window);

#ifdef __cplusplus
}
#endif

#endif

#endif
