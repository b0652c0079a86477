/*
 * Unpacks a compound file into a flat list of storages and streams. The header gives the sector
 * size, the sector table then lets chains be followed, and the directory and the root's stream of
 * small sectors are read through it before the tree is walked. Sectors and directory entries are
 * marked as they are taken, so a loop or a shared sector shows up as damage. A failed check throws
 * Damage, which becomes an empty result.
 */
#include <algorithm>
#include <utility>

#include "platform/compound_file.h"
#include "platform/compound_file_records.h"

namespace qn::platform {
namespace {

using namespace cfb;

// Leaves the reader, and goes no further than ReadCompoundFile.
struct Damage {};

void Expect(bool condition) {
    if (!condition) throw Damage();
}

void AppendNumbers(std::vector<std::uint32_t>& numbers, ByteSpan bytes) {
    while (const auto number = Take<std::uint32_t>(bytes)) numbers.push_back(*number);
}

// Sectors and the table that chains them. Each is handed out once, which ends every loop.
class Sectors {
public:
    Sectors() = default;
    // Rounds up so that a short last sector has a mark too: 1300 bytes in sectors of 512 give 3
    // marks, the last for 276 bytes.
    Sectors(ByteSpan bytes, std::size_t sector_size)
        : bytes_(bytes), sector_size_(sector_size), taken_(DivideRoundingUp(bytes.size(), sector_size)) {}

    void ExtendTable(ByteSpan numbers) { AppendNumbers(table_, numbers); }

    // Some writers do not fill the last sector.
    ByteSpan TakeSector(std::uint32_t number) {
        Expect(number < taken_.size() && !taken_[number]);
        taken_[number] = true;
        const ByteSpan rest = bytes_.subspan(number * sector_size_);
        return rest.first(std::min(rest.size(), sector_size_));
    }

    // For chains whose length is not stored. The limit is the size of all sectors together, which
    // a chain cannot exceed when each sector is handed out once.
    ByteVector TakeChain(std::uint32_t first) { return TakeUpTo(first, bytes_.size()); }

    // The last sector is cut to fit: 700 bytes take two sectors of 512, and the 1024 bytes read
    // shrink to 700. A chain that ends early is damage. For size 0 the first sector is not looked
    // at.
    ByteVector TakeStream(std::uint32_t first, std::size_t size) {
        ByteVector data = TakeUpTo(first, size);
        Expect(data.size() >= size);
        data.resize(size);
        return data;
    }

private:
    ByteVector TakeUpTo(std::uint32_t number, std::size_t size) {
        ByteVector data;
        // A number above kLastSector ends the chain. The step indexes table_ without a test of its
        // own, because the check in the body has already covered the same number.
        for (; number <= kLastSector && data.size() < size; number = table_[number]) {
            // A short sector may only end a chain: after 276 bytes of 512 the remainder is not 0,
            // and another round is damage.
            Expect(number < table_.size() && data.size() % sector_size_ == 0);
            PutBytes(data, TakeSector(number));
        }
        return data;
    }

    ByteSpan bytes_;
    std::size_t sector_size_ = 1;
    std::vector<bool> taken_;
    std::vector<std::uint32_t> table_;
};

// Takes one compound file apart.
class Reader {
public:
    CompoundFile Read(ByteSpan bytes) {
        ReadHeader(bytes);
        ReadFat();
        directory_ = sectors_.TakeChain(header_.first_directory_sector);
        visited_.resize(directory_.size() / sizeof(DirectoryEntry));

        const DirectoryEntry root = TakeEntry(0);
        Expect(root.type == EntryType::root);
        // Kept as a member because mini_sectors_ holds a span into it; changing or moving it later
        // would leave that span dangling.
        mini_stream_ = sectors_.TakeStream(root.first_sector, root.size);
        mini_sectors_ = Sectors(mini_stream_, kMiniSectorSize);
        if (root.size != 0) mini_sectors_.ExtendTable(sectors_.TakeChain(header_.first_mini_fat_sector));
        return ReadTree(root);
    }

private:
    void ReadHeader(ByteSpan bytes) {
        ByteSpan rest = bytes;
        const std::optional<Header> header = Take<Header>(rest);
        // header_ still has its defaults here and so supplies the expected signature; it must not
        // be overwritten before this check.
        Expect(header && header->signature == header_.signature && header->mini_sector_shift == kMiniSectorShift &&
               (header->sector_shift == kSmallSectorShift || header->sector_shift == kLargeSectorShift));
        header_ = *header;
        const std::size_t sector_size = std::size_t{1} << header_.sector_shift;
        Expect(bytes.size() > sector_size);
        // The header fills one whole sector, so sector 0 starts right behind it, at byte 512 for a
        // shift of 9.
        sectors_ = Sectors(bytes.subspan(sector_size), sector_size);
    }

    void ReadFat() {
        std::vector<std::uint32_t> places(header_.difat.begin(), header_.difat.end());
        // Each extra sector of places ends with the number of the next one, which the loop step
        // pops before the count is tested again. A sector of 512 bytes thus adds 127 places,
        // taking the header's 109 to 236.
        for (std::uint32_t next = header_.first_difat_sector; places.size() < header_.fat_sectors; places.pop_back()) {
            AppendNumbers(places, sectors_.TakeSector(next));
            next = places.back();
        }
        // Cuts off unused slots: with 3 table sectors, the header's 109 places shrink to 3.
        places.resize(header_.fat_sectors);
        for (const std::uint32_t place : places) sectors_.ExtendTable(sectors_.TakeSector(place));
    }

    DirectoryEntry TakeEntry(std::uint32_t number) {
        Expect(number < visited_.size() && !visited_[number]);
        visited_[number] = true;
        ByteSpan bytes = ByteSpan(directory_).subspan(number * sizeof(DirectoryEntry));
        // The dereference holds because visited_ counts whole entries only.
        return *Take<DirectoryEntry>(bytes);
    }

    CompoundFile ReadTree(const DirectoryEntry& root) {
        struct Link {
            std::uint32_t entry = kNoEntry;
            std::size_t parent = 0;
        };
        CompoundFile file;
        file.push_back(ReadEntry(root, 0));
        for (std::vector<Link> pending{{root.child, 0}}; !pending.empty();) {
            const Link link = pending.back();
            pending.pop_back();
            if (link.entry == kNoEntry) continue;
            const DirectoryEntry entry = TakeEntry(link.entry);
            Expect(entry.type == EntryType::storage || entry.type == EntryType::stream);
            // Left and right are siblings, so they share this entry's parent.
            pending.insert(pending.end(), {{entry.left, link.parent}, {entry.right, link.parent}});
            // file.size() is the index this storage gets on the next line, so the push has to come
            // before the append.
            if (entry.type == EntryType::storage) pending.push_back({entry.child, file.size()});
            file.push_back(ReadEntry(entry, link.parent));
        }
        return file;
    }

    CompoundEntry ReadEntry(const DirectoryEntry& stored, std::size_t parent) {
        // Stops one unit before the end, so a name without a terminator still loses its last unit.
        const auto name_end = std::find(stored.name.begin(), stored.name.end() - 1, u'\0');
        CompoundEntry entry{.name = std::u16string(stored.name.begin(), name_end),
                            .parent = parent,
                            .is_stream = stored.type == EntryType::stream,
                            .class_id = stored.class_id,
                            .state_and_times = stored.state_and_times};
        // With a cutoff of 4096, a stream of 4095 bytes is in the small sectors and one of 4096 in
        // the regular ones.
        Sectors& home = stored.size < header_.mini_stream_cutoff ? mini_sectors_ : sectors_;
        if (entry.is_stream) entry.data = home.TakeStream(stored.first_sector, stored.size);
        return entry;
    }

    Header header_;
    Sectors sectors_;
    ByteVector directory_;
    std::vector<bool> visited_;
    ByteVector mini_stream_;
    Sectors mini_sectors_;
};

}  // namespace

std::optional<CompoundFile> ReadCompoundFile(ByteSpan bytes) {
    // Damage alone becomes an empty result; running out of memory still reaches the caller.
    try {
        return Reader().Read(bytes);
    } catch (const Damage&) {
        return std::nullopt;
    }
}

}  // namespace qn::platform
