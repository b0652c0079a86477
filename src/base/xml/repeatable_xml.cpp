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
// A record (a step, a name or a text) never spans two pieces, though the records of one event may.
constexpr std::size_t kPieceSize = std::size_t{2} * 1024 * 1024;

std::string_view TakeRecordedText(ByteReader& in) {
    const std::size_t size = in.Read<std::uint32_t>();
    return in.Take(size + 1).Chars().substr(0, size);
}

// Reads a recording record by record, from one piece into the next.
class RecordReader {
public:
    explicit RecordReader(const std::vector<Bytes>& pieces) : pieces_(pieces), in_(pieces.front()) {}

    // The reader of the next record.
    ByteReader& Next() {
        while (in_.Rest().empty() && piece_ + 1 < pieces_.size()) in_ = ByteReader(pieces_[++piece_]);
        return in_;
    }

    bool AtEnd() { return Next().Rest().empty(); }
    std::size_t Piece() const { return piece_; }

private:
    const std::vector<Bytes>& pieces_;
    std::size_t piece_ = 0;
    ByteReader in_;
};

}  // namespace

// Passes each event on and writes it down, as long as there is room.
class RepeatableXml::Recorder final : public XmlEvents {
public:
    // `room` is for records and names together.
    Recorder(XmlEvents& events, std::size_t room) : events_(events), room_(room) {}

    // False when the room did not suffice.
    bool MoveInto(RepeatableXml& document) {
        if (full_) return false;
        if (!pieces_.empty()) pieces_.back().resize(used_);
        document.recording_ = std::move(pieces_);
        document.names_ = std::move(names_);
        return true;
    }

    void OnNamespaceStart(std::string_view prefix, std::string_view uri) override {
        Put(Step::namespaceStart);
        PutText(prefix);
        PutText(uri);
        events_.OnNamespaceStart(prefix, uri);
    }

    void OnNamespaceEnd(std::string_view prefix) override {
        Put(Step::namespaceEnd);
        PutText(prefix);
        events_.OnNamespaceEnd(prefix);
    }

    void OnElementStart(RawXmlName name, XmlAttributes attributes) override {
        for (XmlAttributes rest = attributes; !rest.Empty(); rest.PopFront()) {
            Put(Step::attribute);
            PutName(rest.FrontName());
            PutText(rest.FrontValue());
        }
        Put(Step::elementStart);
        PutName(name);
        events_.OnElementStart(name, attributes);
    }

    void OnElementEnd() override {
        Put(Step::elementEnd);
        events_.OnElementEnd();
    }

    void OnText(std::string_view text) override {
        Put(Step::text);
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

    bool TakeRoom(std::size_t count) {
        full_ = full_ || count > room_;
        if (!full_) room_ -= count;
        return !full_;
    }

    // Where a record of `count` bytes goes; null once the room is used up.
    std::uint8_t* RecordOf(std::size_t count) {
        if (!TakeRoom(count)) return nullptr;
        if (pieces_.empty() || pieces_.back().size() - used_ < count) {
            if (!pieces_.empty()) pieces_.back().resize(used_);
            pieces_.emplace_back(std::max(kPieceSize, count));
            used_ = 0;
        }
        std::uint8_t* const record = pieces_.back().data() + used_;
        used_ += count;
        return record;
    }

    template <class Value>
    void Put(const Value& value) {
        if (std::uint8_t* const record = RecordOf(sizeof value)) std::memcpy(record, &value, sizeof value);
    }

    // Its size, its bytes and a terminator.
    void PutText(std::string_view text) {
        const auto size = static_cast<std::uint32_t>(text.size());
        std::uint8_t* const record = RecordOf(sizeof size + text.size() + 1);
        if (record == nullptr) return;
        std::memcpy(record, &size, sizeof size);
        std::memcpy(record + sizeof size, text.data(), text.size());
        record[sizeof size + text.size()] = 0;
    }

    // Names differ at their ends. One that has lost its slot to another is stored again.
    void PutName(RawXmlName raw_name) {
        const std::string_view name = raw_name.Text();
        KnownName& known = known_names_[SlotOf(name)];
        if (!SameBytes(std::string_view(names_.data() + known.offset, known.size), name)) {
            if (!TakeRoom(name.size() + 1)) return;
            known = {static_cast<std::uint32_t>(names_.size()), static_cast<std::uint32_t>(name.size())};
            names_.append(name).push_back('\0');
        }
        Put(known.offset);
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
    std::size_t used_ = 0;  // of the last piece
    std::string names_;
    std::array<KnownName, kNameSlots> known_names_{};
    bool full_ = false;
};

template <bool kIsLast>
void RepeatableXml::Replay(XmlEvents& events) {
    std::vector<const char*> attributes;
    std::size_t given_back = 0;
    for (RecordReader records(recording_); !records.AtEnd();) {
        if constexpr (kIsLast) {
            // Once no attribute waits for its element, no event needs what lies before this piece.
            if (attributes.empty()) {
                for (; given_back < records.Piece(); ++given_back) Bytes().swap(recording_[given_back]);
            }
        }
        switch (records.Next().Read<Step>()) {
        case Step::namespaceStart: {
            const std::string_view prefix = TakeRecordedText(records.Next());
            events.OnNamespaceStart(prefix, TakeRecordedText(records.Next()));
            break;
        }
        case Step::namespaceEnd: events.OnNamespaceEnd(TakeRecordedText(records.Next())); break;
        case Step::attribute:
            attributes.push_back(&names_[records.Next().Read<std::uint32_t>()]);
            attributes.push_back(TakeRecordedText(records.Next()).data());
            break;
        case Step::elementStart:
            attributes.push_back(nullptr);
            events.OnElementStart(RawXmlName(&names_[records.Next().Read<std::uint32_t>()]),
                                  XmlAttributes(attributes.data()));
            attributes.clear();
            break;
        case Step::elementEnd: events.OnElementEnd(); break;
        case Step::text: events.OnText(TakeRecordedText(records.Next())); break;
        }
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
