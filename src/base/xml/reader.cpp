#include "base/xml/reader.h"

#include <expat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <new>

namespace qn {
namespace {

// Stands between the URI, the local name and the prefix of a raw name. XML forbids it, so none of them holds it.
constexpr char kNameSeparator = '\x1F';

constexpr std::size_t kMinChunkSize = std::size_t{32} * 1024;
constexpr std::size_t kMaxChunkSize = std::size_t{512} * 1024 * 1024;

std::string_view OrEmpty(const char* text) {
    return text != nullptr ? text : "";
}

// Expat overlooks some failed allocations: it then drops a namespace declaration, or calls a sound document malformed.
// Its allocator takes no context, so they are counted for the thread.
thread_local unsigned failed_allocations = 0;

void* CountFailure(void* block) {
    if (block == nullptr) ++failed_allocations;
    return block;
}

constexpr XML_Memory_Handling_Suite kCountingHeap = {
    [](std::size_t size) { return CountFailure(std::malloc(size)); },
    [](void* block, std::size_t size) { return CountFailure(std::realloc(block, size)); },
    [](void* block) { std::free(block); }};

// One run of expat over one document.
class ExpatReader {
public:
    ExpatReader(const char* encoding, XmlEvents& events)
        : parser_(XML_ParserCreate_MM(encoding, &kCountingHeap, &kNameSeparator), &XML_ParserFree), events_(events) {
        if (!parser_) throw std::bad_alloc();
        XML_SetUserData(parser_.get(), this);
        XML_SetReturnNSTriplet(parser_.get(), XML_TRUE);
        XML_SetStartDoctypeDeclHandler(parser_.get(), &OnDoctype);
        XML_SetNamespaceDeclHandler(parser_.get(), &OnNamespaceStart, &OnNamespaceEnd);
        XML_SetElementHandler(parser_.get(), &OnElementStart, &OnElementEnd);
        XML_SetCharacterDataHandler(parser_.get(), &OnText);
    }

    // Expat copies what it is given, so it gets the document in chunks. It also scans an unfinished token anew with
    // each chunk; chunks that double while no event comes keep that linear.
    void Read(std::string_view rest) {
        std::size_t chunk_size = kMinChunkSize;
        do {
            const std::string_view chunk = rest.substr(0, chunk_size);
            rest.remove_prefix(chunk.size());
            delivered_ = false;
            const XML_Status status =
                XML_Parse(parser_.get(), chunk.data(), static_cast<int>(chunk.size()), rest.empty());
            if (failed_allocations != earlier_failures_) throw std::bad_alloc();
            if (status != XML_STATUS_OK) Fail();
            chunk_size = delivered_ ? kMinChunkSize : std::min(2 * chunk_size, kMaxChunkSize);
        } while (!rest.empty());
    }

private:
    [[noreturn]] void Fail() const {
        if (exception_) std::rethrow_exception(exception_);
        if (XML_GetErrorCode(parser_.get()) == XML_ERROR_NO_MEMORY) throw std::bad_alloc();
        ThrowFilterError(ResultCode::malformed);
    }

    // No exception may unwind through expat, and expat may deliver a few more events after it was stopped.
    template <class Event>
    static void Deliver(void* user_data, Event event) noexcept {
        ExpatReader& self = *static_cast<ExpatReader*>(user_data);
        if (self.exception_) return;
        self.delivered_ = true;
        try {
            event(self.events_);
        } catch (...) {
            self.exception_ = std::current_exception();
            XML_StopParser(self.parser_.get(), XML_FALSE);
        }
    }

    static void OnDoctype(void* self, const char* /*name*/, const char* /*system_id*/, const char* /*public_id*/,
                          int /*has_subset*/) {
        Deliver(self, [](XmlEvents&) { ThrowFilterError(ResultCode::malformed); });
    }

    static void OnNamespaceStart(void* self, const char* prefix, const char* uri) {
        Deliver(self, [=](XmlEvents& events) { events.OnNamespaceStart(OrEmpty(prefix), OrEmpty(uri)); });
    }

    static void OnNamespaceEnd(void* self, const char* prefix) {
        Deliver(self, [=](XmlEvents& events) { events.OnNamespaceEnd(OrEmpty(prefix)); });
    }

    static void OnElementStart(void* self, const char* name, const char** attributes) {
        Deliver(self, [=](XmlEvents& events) { events.OnElementStart(RawXmlName(name), XmlAttributes(attributes)); });
    }

    static void OnElementEnd(void* self, const char* /*name*/) {
        Deliver(self, [](XmlEvents& events) { events.OnElementEnd(); });
    }

    static void OnText(void* self, const char* text, int length) {
        Deliver(self, [=](XmlEvents& events) { events.OnText({text, static_cast<std::size_t>(length)}); });
    }

    unsigned earlier_failures_ = failed_allocations;
    std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser_;
    XmlEvents& events_;
    std::exception_ptr exception_;
    bool delivered_ = false;
};

}  // namespace

XmlName RawXmlName::Split() const {
    const char* const uri_end = std::strchr(text_, kNameSeparator);
    if (uri_end == nullptr) return {.local = text_};

    const char* const local = uri_end + 1;
    const char* local_end = local;
    while (*local_end != kNameSeparator && *local_end != '\0') ++local_end;
    return {.uri = {text_, uri_end}, .local = {local, local_end}, .prefix = *local_end != '\0' ? local_end + 1 : ""};
}

void ReadXml(ByteView document, XmlEvents& events) {
    ExpatReader(nullptr, events).Read(document.Chars());
}

void ReadXml(std::u16string_view document, XmlEvents& events) {
    ExpatReader("UTF-16LE", events).Read(BytesOfElements(document).Chars());
}

}  // namespace qn
