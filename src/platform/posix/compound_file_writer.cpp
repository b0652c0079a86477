#include <algorithm>
#include <utility>

#include "platform/code_page.h"
#include "platform/compound_file.h"
#include "platform/compound_file_records.h"

namespace qn::platform {
namespace {

using namespace cfb;

constexpr std::size_t kSectorSize = 1 << kSmallSectorShift;
constexpr std::size_t kNumbersPerSector = kSectorSize / sizeof(std::uint32_t);
constexpr std::size_t kLargestFile = 0x7FFFFFFF;

// Counts and sizes are cut to their fields as they come; a file in which one did not fit is too large, and dropped.
std::uint32_t Field(std::size_t value) {
    return static_cast<std::uint32_t>(value);
}

// SectorWriter in the making, and the table that chains them.
struct SectorWriter {
    // Answers the first sector.
    std::uint32_t AddChain(ByteSpan data) {
        if (data.empty()) return kEndOfChain;
        const std::uint32_t first = Field(table.size());
        PutBytes(bytes, data);
        PadTo(bytes, sector_size);
        while (table.size() < bytes.size() / sector_size) table.push_back(Field(table.size() + 1));
        table.back() = kEndOfChain;
        return first;
    }

    // The table as it is stored: in whole sectors.
    ByteSpan FinishTable() {
        table.resize(DivideRoundingUp(table.size(), kNumbersPerSector) * kNumbersPerSector, kFreeSector);
        return RawBytes(table.data(), table.size());
    }

    std::size_t sector_size = 0;
    ByteVector bytes;
    std::vector<std::uint32_t> table;
};

// The order of a storage's search tree: by length, then by upper-case units.
bool NameLess(const std::u16string& a, const std::u16string& b) {
    if (a.size() != b.size()) return a.size() < b.size();
    return std::ranges::lexicographical_compare(a, b, {}, UpperCaseOf, UpperCaseOf);
}

// Lays one compound file out: streams, mini stream, mini FAT, directory, FAT, DIFAT.
class Writer {
public:
    explicit Writer(const CompoundFile& file) : file_(file) {}

    ByteVector Write() {
        WriteEntries();
        WriteMiniStream();
        directory_.resize(DivideRoundingUp(directory_.size(), kEntriesPerSector) * kEntriesPerSector);
        header_.first_directory_sector = sectors_.AddChain(RawBytes(directory_.data(), directory_.size()));
        WriteDifat(WriteFat());

        ByteVector out;
        out.reserve(sizeof header_ + sectors_.bytes.size());
        Put(out, header_);
        PutBytes(out, sectors_.bytes);
        return out;
    }

private:
    static constexpr std::size_t kEntriesPerSector = kSectorSize / sizeof(DirectoryEntry);

    // Storage by storage, so that the members of each are neighbours in the directory, and in order.
    void WriteEntries() {
        std::vector<std::vector<std::size_t>> members(file_.size());
        for (std::size_t index = 1; index < file_.size(); ++index) members[file_[index].parent].push_back(index);

        std::vector<std::size_t> order{0};
        AddEntry(file_.front());
        directory_.front().type = EntryType::root;
        for (std::size_t number = 0; number < order.size(); ++number) {
            std::vector<std::size_t>& own = members[order[number]];
            std::ranges::stable_sort(own, NameLess,
                                     [&](std::size_t index) -> const auto& { return file_[index].name; });
            for (const std::size_t index : own) AddEntry(file_[index]);
            directory_[number].child = LinkTree(order.size(), directory_.size());
            order.insert(order.end(), own.begin(), own.end());
        }
    }

    // The format allows a tree whose nodes are all black.
    void AddEntry(const CompoundEntry& entry) {
        DirectoryEntry stored{.name_bytes = static_cast<std::uint16_t>((entry.name.size() + 1) * sizeof(char16_t)),
                              .type = entry.is_stream ? EntryType::stream : EntryType::storage,
                              .color = NodeColor::black,
                              .class_id = entry.class_id,
                              .state_and_times = entry.state_and_times,
                              .size = Field(entry.data.size())};
        std::ranges::copy(entry.name, stored.name.begin());
        SectorWriter& home = entry.data.size() < kMiniStreamCutoff ? mini_sectors_ : sectors_;
        if (entry.is_stream) stored.first_sector = home.AddChain(entry.data);
        directory_.push_back(stored);
    }

    // Makes a balanced tree of these entries and answers its top.
    std::uint32_t LinkTree(std::size_t first, std::size_t end) {
        if (first == end) return kNoEntry;
        const std::size_t middle = first + (end - first) / 2;
        directory_[middle].left = LinkTree(first, middle);
        directory_[middle].right = LinkTree(middle + 1, end);
        return Field(middle);
    }

    void WriteMiniStream() {
        directory_.front().first_sector = sectors_.AddChain(mini_sectors_.bytes);
        directory_.front().size = Field(mini_sectors_.bytes.size());
        const ByteSpan table = mini_sectors_.FinishTable();
        header_.first_mini_fat_sector = sectors_.AddChain(table);
        header_.mini_fat_sectors = Field(table.size() / kSectorSize);
    }

    std::size_t DifatSectorsFor(std::size_t fat_sectors) const {
        return DivideRoundingUp(fat_sectors - std::min(fat_sectors, header_.difat.size()), kNumbersPerSector - 1);
    }

    // The FAT also describes its own sectors and those of the DIFAT. Answers its first sector.
    std::uint32_t WriteFat() {
        const std::size_t used = sectors_.table.size();
        std::size_t count = used / kNumbersPerSector;
        while (count * kNumbersPerSector < used + count + DifatSectorsFor(count)) ++count;
        header_.fat_sectors = Field(count);
        header_.difat_sectors = Field(DifatSectorsFor(count));
        sectors_.table.insert(sectors_.table.end(), count, kFatSector);
        sectors_.table.insert(sectors_.table.end(), header_.difat_sectors, kDifatSector);
        PutBytes(sectors_.bytes, sectors_.FinishTable());
        return Field(used);
    }

    void WriteDifat(std::uint32_t fat_sector) {
        const std::uint32_t first = fat_sector + header_.fat_sectors;
        const std::uint32_t end = first + header_.difat_sectors;
        const auto next_place = [&] { return fat_sector < first ? fat_sector++ : kFreeSector; };
        std::ranges::generate(header_.difat, next_place);
        if (first != end) header_.first_difat_sector = first;
        for (std::uint32_t sector = first; sector < end; ++sector) {
            std::array<std::uint32_t, kNumbersPerSector - 1> places{};
            std::ranges::generate(places, next_place);
            Put(sectors_.bytes, places);
            Put(sectors_.bytes, sector + 1 < end ? sector + 1 : kEndOfChain);
        }
    }

    const CompoundFile& file_;
    Header header_;
    SectorWriter sectors_{kSectorSize};
    SectorWriter mini_sectors_{kMiniSectorSize};
    std::vector<DirectoryEntry> directory_;
};

}  // namespace

std::optional<ByteVector> WriteCompoundFile(const CompoundFile& file) {
    ByteVector bytes = Writer(file).Write();
    if (bytes.size() > kLargestFile) return std::nullopt;
    return bytes;
}

}  // namespace qn::platform
