#include "base/xml/repeatable_xml.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include "base/text.h"

namespace qn {
namespace {

// In a recording each is followed by what its comment says. A name is an offset; a text is a size, the bytes and a
// terminator.
enum class Step : std::uint8_t {
    namespaceStart,  // two texts
    namespaceEnd,    // a text
    attribute,       // a name and a text; comes before its element
    elementStart,    // a name
    elementEnd,
    text,  // a text
};

std::string_view TakeRecordedText(ByteReader& in) {
    const std::size_t size = in.Read<std::uint32_t>();
    return in.Take(size + 1).Chars().substr(0, size);
}

}  // namespace

// Passes each event on and writes it down, as long as there is room.
class RepeatableXml::Recorder final : public XmlEvents {
public:
    Recorder(XmlEvents& events, std::size_t room) : events_(events), steps_(room) {}

    // False when the room did not suffice.
    bool MoveInto(RepeatableXml& document) {
        if (full_) return false;
        steps_.resize(size_);
        document.recording_ = std::move(steps_);
        document.names_ = std::move(names_);
        return true;
    }

    void OnNamespaceStart(std::string_view prefix, std::string_view uri) override {
        Put(BytesOf(Step::namespaceStart));
        PutText(prefix);
        PutText(uri);
        events_.OnNamespaceStart(prefix, uri);
    }

    void OnNamespaceEnd(std::string_view prefix) override {
        Put(BytesOf(Step::namespaceEnd));
        PutText(prefix);
        events_.OnNamespaceEnd(prefix);
    }

    void OnElementStart(RawXmlName name, XmlAttributes attributes) override {
        for (XmlAttributes rest = attributes; !rest.Empty(); rest.PopFront()) {
            Put(BytesOf(Step::attribute));
            PutName(rest.FrontName());
            PutText(rest.FrontValue());
        }
        Put(BytesOf(Step::elementStart));
        PutName(name);
        events_.OnElementStart(name, attributes);
    }

    void OnElementEnd() override {
        Put(BytesOf(Step::elementEnd));
        events_.OnElementEnd();
    }

    void OnText(std::string_view text) override {
        Put(BytesOf(Step::text));
        PutText(text);
        events_.OnText(text);
    }

private:
    struct KnownName {
        std::uint32_t offset = 0;
        std::uint32_t size = 0;
    };

    static constexpr std::size_t kNameSlots = 4096;
    static_assert(std::has_single_bit(kNameSlots));

    bool HasRoomFor(std::size_t count) {
        full_ = full_ || count > steps_.size() - size_ - names_.size();
        return !full_;
    }

    void Put(ByteView bytes) {
        if (bytes.empty() || !HasRoomFor(bytes.size())) return;
        std::memcpy(steps_.data() + size_, bytes.data(), bytes.size());
        size_ += bytes.size();
    }

    void PutText(std::string_view text) {
        Put(BytesOf(static_cast<std::uint32_t>(text.size())));
        Put(BytesOfElements(text));
        Put(BytesOf('\0'));
    }

    // Names differ at their ends. One that has lost its slot to another is stored again.
    void PutName(RawXmlName raw_name) {
        const std::string_view name = raw_name.Text();
        KnownName& known = known_names_[SlotOf(name)];
        if (!SameBytes(std::string_view(names_.data() + known.offset, known.size), name)) {
            if (!HasRoomFor(name.size() + 1)) return;
            known = {static_cast<std::uint32_t>(names_.size()), static_cast<std::uint32_t>(name.size())};
            names_.append(name).push_back('\0');
        }
        Put(BytesOf(known.offset));
    }

    // From the last 16 bytes and the length, which is cheaper than hashing them all and tells names apart as well.
    static std::size_t SlotOf(std::string_view name) {
        std::array<std::uint64_t, 2> tail{};
        if (name.size() >= sizeof tail) {
            std::memcpy(tail.data(), name.data() + name.size() - sizeof tail, sizeof tail);
        } else {
            std::memcpy(tail.data(), name.data(), name.size());
        }
        constexpr std::uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;
        const std::uint64_t mixed = ((tail[0] ^ name.size()) * kGoldenRatio ^ tail[1]) * kGoldenRatio;
        return static_cast<std::size_t>(mixed >> (64 - std::countr_zero(kNameSlots)));
    }

    XmlEvents& events_;
    Bytes steps_;  // its size is the room for steps and names together
    std::size_t size_ = 0;
    std::string names_;
    std::array<KnownName, kNameSlots> known_names_{};
    bool full_ = false;
};

void RepeatableXml::Replay(XmlEvents& events) const {
    std::vector<const char*> attributes;
    for (ByteReader in(recording_); !in.Rest().empty();) {
        switch (in.Read<Step>()) {
        case Step::namespaceStart: {
            const std::string_view prefix = TakeRecordedText(in);
            events.OnNamespaceStart(prefix, TakeRecordedText(in));
            break;
        }
        case Step::namespaceEnd: events.OnNamespaceEnd(TakeRecordedText(in)); break;
        case Step::attribute:
            attributes.push_back(&names_[in.Read<std::uint32_t>()]);
            attributes.push_back(TakeRecordedText(in).data());
            break;
        case Step::elementStart:
            attributes.push_back(nullptr);
            events.OnElementStart(RawXmlName(&names_[in.Read<std::uint32_t>()]), XmlAttributes(attributes.data()));
            attributes.clear();
            break;
        case Step::elementEnd: events.OnElementEnd(); break;
        case Step::text: events.OnText(TakeRecordedText(in)); break;
        }
    }
}

void ReadXml(RepeatableXml& document, XmlEvents& events) {
    if (!document.recording_.empty()) {
        document.Replay(events);
        return;
    }
    constexpr std::size_t kRoomForNames = std::size_t{16} * 1024;
    constexpr std::size_t kMostRoom = std::size_t{256} * 1024 * 1024;
    RepeatableXml::Recorder recorder(events, std::min(document.document_.size() + kRoomForNames, kMostRoom));
    ReadXml(document.document_, recorder);
    if (recorder.MoveInto(document)) document.document_ = Bytes();
}

}  // namespace qn
