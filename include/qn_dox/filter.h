/* The DOCX filter's interface: one call for each direction, and a capability query.
 *
 * Every call runs to completion on the caller's thread, and any number of threads may call at once. The filter never
 * frees or keeps what the caller passes in, with one exception: see HostParamRecord.title. */

#ifndef QN_DOX_FILTER_H
#define QN_DOX_FILTER_H

#include <stdint.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

#if defined(__GNUC__) && !defined(_WIN32)
#define QN_API __attribute__((visibility("default")))
#else
#define QN_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* A movable block of global memory: an HGLOBAL on Windows, elsewhere a block of host_services.h. */
typedef void* QN_GlobalHandle;

/* An open file: a HANDLE on Windows, elsewhere a file descriptor. */
typedef intptr_t QN_FileHandle;

enum { QN_NO_FILE = -1 };

/* The version of this interface and of the host documents that cross it. */
enum { QN_HOST_VERSION = 1800 };

/* What QN_Import and QN_Export return. */
enum {
    QN_OK = 0,
    QN_ERROR_BAD_INPUT = 1, /* not a DOCX package or not a host document, a text frame of an older version in a host
                               document, or a package that names no main document */
    QN_ERROR_MALFORMED = 2, /* malformed XML, or host data that cannot be parsed */
    QN_ERROR_OUT_OF_MEMORY = 3,
    QN_ERROR_UNREADABLE = 4, /* no input, a failed read, or a damaged package member */
    QN_ERROR_UNWRITABLE = 5, /* no usable output, or a failed write */
    QN_ERROR_FAILURE = 9,    /* inconsistent data (a main document named but not held), or any other failure */
    QN_ERROR_VERSION = 10    /* an unsupported interface or document version */
};

/* HostParamRecord.flags */
enum {
    QN_HOST_TITLE = 0x80,             /* `title` is in use */
    QN_HOST_HYPERLINK_FIELDS = 0x400, /* the host accepts links made from HYPERLINK fields */
    QN_HOST_NO_OLE_OBJECTS = 0x10000, /* an import keeps only the pictures of embedded objects */
    QN_HOST_FIELDS = 0x80000          /* the host accepts fields, of the types in `field_types` */
};

/* HostParamRecord.page_color */
#define QN_NO_COLOR 0x80000000u

#pragma pack(push, 1)

/* The options and the page setup of one call. Strings are NUL-terminated UTF-16 and may be null; lengths are twips.
 *
 * An import that succeeds writes the page values back. An export prefers them to the document's own, unless the width
 * or height is 0, a margin negative or the colour QN_NO_COLOR. A record that is not wholly accessible counts as absent.
 */
typedef struct HostParamRecord {
    uint16_t version; /* import: QN_HOST_VERSION */
    uint8_t reserved1[2];
    const char16_t* link_folder; /* import: the folder under which absolute link targets are moved */
    const char16_t* location;    /* the document's folder, as a path or URL: the base of relative links */
    int32_t page_width;
    int32_t page_height;
    int16_t margin_left;
    int16_t margin_top;
    int16_t margin_right;
    int16_t margin_bottom;
    /* With QN_HOST_TITLE: a block that holds the title. An import that succeeds frees it and stores a new block, or
     * null, which the caller owns. */
    QN_GlobalHandle title;
    uint32_t page_color; /* 0x00BBGGRR or QN_NO_COLOR */
    uint32_t cleared;    /* an import that succeeds stores 0 */
    uint8_t reserved2[142];
    uint32_t flags;
    uint8_t reserved3[12];
    const char16_t* fallback_location; /* import: the document's file, for when nothing else gives a location */
    uint8_t reserved4[16];
    uint32_t input_size; /* import: the size of a `memory` input, 0 when it is not known */
    uint8_t reserved5[22];
    uint64_t window; /* import: the window that measures text frames, or 0 */
    uint8_t reserved6[46];
    const char16_t* field_types; /* import: names such as "DATE", one after another, ended by an empty name */
    uint8_t reserved7[20];
} HostParamRecord;

/* The answer of GetFilterInfo. */
typedef struct FilterInfo {
    uint32_t size;        /* in: the room in the record; out: the bytes written */
    uint32_t versions[2]; /* both QN_HOST_VERSION */
    uint32_t kind;        /* this and `traits` describe the filter in the host's own terms */
    uint16_t traits[5];
    uint8_t reserved[30];
} FilterInfo;

#pragma pack(pop)

/* Converts a DOCX package into a host document.
 *
 * The package comes from the first of these that is given: the block `package`; `file`, from its current position to
 * its end; `memory`, whose size should be in params->input_size.
 *
 * `cell` brings the interface version in its low 16 bits (params->version overrides it). It receives the handle of the
 * host document, which the caller then owns, or 0 on failure. `params` may be null; `unused` is never read. */
QN_API uint16_t QN_Import(QN_GlobalHandle package, QN_FileHandle file, const void* memory, uint64_t* cell,
                          HostParamRecord* params, void* unused);

/* Converts a host document into a DOCX package.
 *
 * With a `file`, the package replaces everything from the file's current position on. With QN_NO_FILE, `package`
 * receives a new block, which the caller then owns. `size` receives the package's size in bytes; it and `params` may
 * be null. */
QN_API uint16_t QN_Export(QN_GlobalHandle document, QN_FileHandle file, QN_GlobalHandle* package,
                          const HostParamRecord* params, uint32_t* size);

/* Fills as much of `info` as info->size has room for. Writes nothing when that is less than 4 bytes or not writable. */
QN_API void GetFilterInfo(FilterInfo* info);

#ifdef __cplusplus
}
#endif

#endif
