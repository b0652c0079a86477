/* The smallest real host. A .qnd file holds exactly the bytes of a host document.
 *
 *     qn_convert in.docx out.qnd     imports
 *     qn_convert in.qnd out.docx     exports
 *     qn_convert in.docx out.docx    does both
 *
 * The exit status is the filter's result code. A failure leaves the output as it was. */

#include <ctype.h>
#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "qn_dox/filter.h"
#include "qn_dox/host_services.h"

/* Converts one document from file to file. main picks the direction from the two extensions, loads
   the input into a block of global memory, passes it through Import, Export or both, and saves the
   result. One handle in main carries the document along: a conversion frees the block it was given
   and puts its own result there. The first code other than QN_OK skips the later steps, and is
   printed and returned. */
enum { EXIT_USAGE = 64 };

static const char* Describe(int code) {
    switch (code) {
    case QN_ERROR_BAD_INPUT: return "the input is not a usable document";
    case QN_ERROR_MALFORMED: return "the document's content is malformed";
    case QN_ERROR_OUT_OF_MEMORY: return "out of memory";
    case QN_ERROR_UNREADABLE: return "the input cannot be read, or is damaged";
    case QN_ERROR_UNWRITABLE: return "the output cannot be written";
    case QN_ERROR_VERSION: return "the document's version is not supported";
    default: return "the conversion failed";
    }
}

/* `extension` must be in lower case and start with its dot, since only the path's characters are
   lowered: "A.DOCX" matches ".docx". The last dot counts, so "a.docx.qnd" is a .qnd file. */
static bool HasExtension(const char* path, const char* extension) {
    const char* dot = strrchr(path, '.');
    if (dot == NULL) return false;
    while (*extension != '\0' && tolower((unsigned char)*dot) == *extension) ++dot, ++extension;
    return *dot == '\0' && *extension == '\0';
}

/* The page is left to the document. */
static HostParamRecord Params(void) {
    /* Members not named here are zero: the title starts as null, and the zero width and height
       make an export use the document's own page size. */
    const HostParamRecord params = {
        .version = QN_HOST_VERSION,
        .flags = QN_HOST_TITLE | QN_HOST_HYPERLINK_FIELDS | QN_HOST_FIELDS,
        .margin_left = -1,
        .margin_top = -1,
        .margin_right = -1,
        .margin_bottom = -1,
        .page_color = QN_NO_COLOR,
    };
    return params;
}

static int ReadBlock(FILE* file, QN_GlobalHandle* block) {
    /* Reading one byte first tells an empty file, which is bad input, from one that opens but
       cannot be read. */
    if (fgetc(file) == EOF) return ferror(file) ? QN_ERROR_UNREADABLE : QN_ERROR_BAD_INPUT;
    const long size = fseek(file, 0, SEEK_END) == 0 ? ftell(file) : -1;
    /* A failed seek or ftell gives -1 and ends here. Going back to the start also undoes the byte
       read above. */
    if (size <= 0 || fseek(file, 0, SEEK_SET) != 0) return QN_ERROR_UNREADABLE;

    *block = QN_GlobalAlloc(QN_GMEM_MOVEABLE, (size_t)size);
    if (*block == NULL) return QN_ERROR_OUT_OF_MEMORY;
    const bool complete = fread(QN_GlobalLock(*block), (size_t)size, 1, file) == 1;
    QN_GlobalUnlock(*block);
    return complete ? QN_OK : QN_ERROR_UNREADABLE;
}

static int Load(const char* path, QN_GlobalHandle* block) {
    FILE* file = fopen(path, "rb");
    if (file == NULL) return QN_ERROR_UNREADABLE;
    const int code = ReadBlock(file, block);
    fclose(file);
    return code;
}

/* Import and Export replace the block with their result, or with null. */

static int Import(QN_GlobalHandle* block) {
    HostParamRecord params = Params();
    /* Goes in as the interface version and comes back as the handle of the host document. */
    uint64_t cell = QN_HOST_VERSION;
    const int code = QN_Import(*block, QN_NO_FILE, NULL, &cell, &params, NULL);
    if (params.title != NULL) QN_GlobalFree(params.title);
    QN_GlobalFree(*block);
    *block = code == QN_OK ? (QN_GlobalHandle)(uintptr_t)cell : NULL;
    return code;
}

static int Export(QN_GlobalHandle* block) {
    const HostParamRecord params = Params();
    QN_GlobalHandle package = NULL;
    const int code = QN_Export(*block, QN_NO_FILE, &package, &params, NULL);
    QN_GlobalFree(*block);
    *block = package;
    return code;
}

static bool WriteBlock(const char* path, QN_GlobalHandle block) {
    FILE* file = fopen(path, "wb");
    if (file == NULL) return false;
    const bool complete = fwrite(QN_GlobalLock(block), QN_GlobalSize(block), 1, file) == 1;
    QN_GlobalUnlock(block);
    /* fclose stands first so that the file is closed even after a short write. Its result counts
       because buffered bytes may fail to be written only then. */
    return fclose(file) == 0 && complete;
}

static bool Replace(const char* from, const char* to) {
#ifdef _WIN32
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING);
#else
    return rename(from, to) == 0;
#endif
}

/* Writes beside the output first, so that it is never left half-written. */
static int Save(const char* path, QN_GlobalHandle block) {
    static const char suffix[] = ".qn-partial";
    /* sizeof counts the suffix's terminator too: "out.qnd" takes 7 + 12 = 19 bytes. */
    char* partial = malloc(strlen(path) + sizeof suffix);
    if (partial == NULL) return QN_ERROR_OUT_OF_MEMORY;
    strcat(strcpy(partial, path), suffix);
    const bool saved = WriteBlock(partial, block) && Replace(partial, path);
    if (!saved) remove(partial);
    free(partial);
    return saved ? QN_OK : QN_ERROR_UNWRITABLE;
}

static int Usage(void) {
    fputs("usage: qn_convert IN OUT (.docx to .qnd, .qnd to .docx, or .docx to .docx)\n", stderr);
    return EXIT_USAGE;
}

int main(int argc, char** argv) {
    if (argc != 3) return Usage();
    const char* in = argv[1];
    const char* out = argv[2];
    const bool imports = HasExtension(in, ".docx");
    const bool exports = HasExtension(out, ".docx");
    /* From .docx to .docx both flags are set, and the import's result becomes the export's input.
       From .qnd to .qnd is refused. */
    if (!(imports && (exports || HasExtension(out, ".qnd"))) && !(exports && HasExtension(in, ".qnd"))) return Usage();

    QN_GlobalHandle block = NULL;
    int code = Load(in, &block);
    if (code == QN_OK && imports) code = Import(&block);
    if (code == QN_OK && exports) code = Export(&block);
    if (code == QN_OK) code = Save(out, block);
    /* The block is still held after a save, whether or not that succeeded, and after a failed
       read. */
    if (block != NULL) QN_GlobalFree(block);

    if (code != QN_OK) fprintf(stderr, "qn_convert: %s (code %d)\n", Describe(code), code);
    return code;
}
