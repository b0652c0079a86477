/*
 * Join decides whether a paragraph's number follows from the last one of its level and kind, and
 * rewrites the format's start and flags to match.
 */
#include "import/features/numbering/host_sequences.h"

#include "base/numeric.h"

namespace qn {

void HostSequences::Join(std::int32_t list, std::size_t ilvl, ListFormatRecord& format) {
    Levels& levels = (format.flags & ListFormatRecord::kOutline) != 0 ? outline_ : plain_;
    Sequence& sequence = levels[ilvl][ToUnderlying(format.kind.Get())];
    const std::uint16_t number = format.start;
    const bool told_to_restart = (format.flags & ListFormatRecord::kRestart) != 0;
    const bool follows_on = sequence.last_number == 0 || sequence.last_number + 1 == number;
    const bool continues = sequence.list == list && follows_on && !told_to_restart;
    // The first paragraph of a sequence has nothing to restart, so it is marked to continue. In
    // one list, 1, 2, 3 continue with start 1; a 7 after them restarts with start 7.
    const bool restarts = told_to_restart || (!continues && sequence.list);

    if (!continues || sequence.last_number == 0) sequence.first_number = number;
    sequence.list = list;
    sequence.last_number = number;
    for (std::size_t deeper = ilvl + 1; deeper < levels.size(); ++deeper) {
        for (Sequence& inner : levels[deeper]) inner = {.list = continues ? inner.list : std::nullopt};
    }

    format.start = sequence.first_number;
    format.flags |= restarts ? ListFormatRecord::kRestart : ListFormatRecord::kContinue;
}

}  // namespace qn
