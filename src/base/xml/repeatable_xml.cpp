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

// The recording is kept in pieces of one large page each, so that the last reading can give back what it has passed.
// An event never spans two pieces.
constexpr std::size_t kPieceSize = std::size_t{2} * 1024 * 1024;

constexpr std::size_t kNameSize = sizeof(std::uint32_t);

constexpr std::size_t TextSize(std::string_view text) {
    return sizeof(std::uint32_t) + text.size() + 1;
}

std::string_view TakeRecordedText(ByteReader& in) {
    const std::size_t size = in.Read<std::uint32_t>();
    return in.Take(size + 1).Chars().substr(0, size);
}

template <class Value>
std::uint8_t* Write(std::uint8_t* out, const Value& value) {
    std::memcpy(out, &value, sizeof value);
    return out + sizeof value;
}

// Its size, its bytes and a terminator.
std::uint8_t* WriteText(std::uint8_t* out, std::string_view text) {
    out = Write(out, static_cast<std::uint32_t>(text.size()));
    std::memcpy(out, text.data(), text.size());
    out[text.size()] = 0;
    return out + text.size() + 1;
}

}  // namespace

// Passes each event on and writes it down, as long as there is room.
class RepeatableXml::Recorder final : public XmlEvents {
public:
    // `room` is for the recording and its names together.
    Recorder(XmlEvents& events, std::size_t room) : events_(events), room_(room) {}

    // False when the room did not suffice.
    bool MoveInto(RepeatableXml& document) {
        if (full_) return false;
        EndPiece();
        document.recording_ = std::move(pieces_);
        document.names_ = std::move(names_);
        return true;
    }

    void OnNamespaceStart(std::string_view prefix, std::string_view uri) override {
        if (std::uint8_t* out = EventOf(1 + TextSize(prefix) + TextSize(uri))) {
            WriteText(WriteText(Write(out, Step::namespaceStart), prefix), uri);
        }
        events_.OnNamespaceStart(prefix, uri);
    }

    void OnNamespaceEnd(std::string_view prefix) override {
        if (std::uint8_t* out = EventOf(1 + TextSize(prefix))) WriteText(Write(out, Step::namespaceEnd), prefix);
        events_.OnNamespaceEnd(prefix);
    }

    void OnElementStart(RawXmlName name, XmlAttributes attributes) override {
        values_.clear();
        std::size_t size = 1 + kNameSize;
        for (XmlAttributes rest = attributes; !rest.Empty(); rest.PopFront()) {
            values_.push_back(rest.FrontValue());
            size += 1 + kNameSize + TextSize(values_.back());
        }
        if (std::uint8_t* out = EventOf(size)) {
            std::size_t index = 0;
            for (XmlAttributes rest = attributes; !rest.Empty(); rest.PopFront()) {
                out = WriteText(Write(Write(out, Step::attribute), NameOffset(rest.FrontName())), values_[index++]);
            }
            Write(Write(out, Step::elementStart), NameOffset(name));
        }
        events_.OnElementStart(name, attributes);
    }

    void OnElementEnd() override {
        if (std::uint8_t* out = EventOf(1)) Write(out, Step::elementEnd);
        events_.OnElementEnd();
    }

    void OnText(std::string_view text) override {
        if (std::uint8_t* out = EventOf(1 + TextSize(text))) WriteText(Write(out, Step::text), text);
        events_.OnText(text);
    }

private:
    struct KnownName {
        std::uint32_t offset = 0;
        std::uint32_t size = 0;
    };

    static constexpr std::size_t kNameSlots = 4096;
    static_assert(std::has_single_bit(kNameSlots));

    // Where an event of `count` bytes goes; null once the room is used up.
    std::uint8_t* EventOf(std::size_t count) {
        if (count > static_cast<std::size_t>(piece_end_ - next_)) return EventInNewPiece(count);
        std::uint8_t* const event = next_;
        next_ += count;
        return event;
    }

    std::uint8_t* EventInNewPiece(std::size_t count) {
        const std::size_t size = std::min(std::max(kPieceSize, count), room_);
        full_ = full_ || count > size;
        if (full_) return nullptr;
        room_ -= size;
        EndPiece();
        Bytes& piece = pieces_.emplace_back(size);
        next_ = piece.data() + count;
        piece_end_ = piece.data() + size;
        return piece.data();
    }

    void EndPiece() {
        if (!pieces_.empty()) pieces_.back().resize(static_cast<std::size_t>(next_ - pieces_.back().data()));
    }

    // Names differ at their ends. One that has lost its slot to another is stored again.
    std::uint32_t NameOffset(RawXmlName raw_name) {
        const std::string_view name = raw_name.Text();
        KnownName& known = known_names_[SlotOf(name)];
        if (!SameBytes(std::string_view(names_.data() + known.offset, known.size), name)) {
            full_ = full_ || name.size() + 1 > room_;
            if (full_) return 0;
            room_ -= name.size() + 1;
            known = {static_cast<std::uint32_t>(names_.size()), static_cast<std::uint32_t>(name.size())};
            names_.append(name).push_back('\0');
        }
        return known.offset;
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
    std::size_t room_;
    std::vector<Bytes> pieces_;
    std::uint8_t* next_ = nullptr;  // in the last piece
    std::uint8_t* piece_end_ = nullptr;
    std::string names_;
    std::vector<std::string_view> values_;  // of the element being recorded
    std::array<KnownName, kNameSlots> known_names_{};
    bool full_ = false;
};

template <bool kIsLast>
void RepeatableXml::Replay(XmlEvents& events) {
    std::vector<const char*> attributes;
    for (std::size_t piece = 0; piece < recording_.size(); ++piece) {
        for (ByteReader in(recording_[piece]); !in.Rest().empty();) {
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
        if constexpr (kIsLast) Bytes().swap(recording_[piece]);
    }
}

void ReadXml(RepeatableXml& document, XmlEvents& events) {
    if (!document.recording_.empty()) {
        document.Replay<false>(events);
        return;
    }
    constexpr std::size_t kRoomForNames = std::size_t{16} * 1024;
    constexpr std::size_t kMostRoom = std::size_t{256} * 1024 * 1024;
    RepeatableXml::Recorder recorder(events, std::min(document.document_.size() + kRoomForNames, kMostRoom));
    ReadXml(document.document_, recorder);
    if (recorder.MoveInto(document)) document.document_ = Bytes();
}

void ReadXml(RepeatableXml&& document, XmlEvents& events) {
    RepeatableXml used_up = std::move(document);
    if (used_up.recording_.empty()) {
        ReadXml(used_up.document_, events);
    } else {
        used_up.Replay<true>(events);
    }
}

}  // namespace qn
