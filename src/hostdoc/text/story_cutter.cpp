#include "hostdoc/text/story_cutter.h"

#include <algorithm>
#include <limits>
#include <span>

#include "base/text.h"
#include "hostdoc/text/text_buffer.h"

namespace qn {
namespace {

constexpr std::int32_t kShortPiece = 10000;
constexpr std::int32_t kUsualPiece = 20000;
// Also the longest paragraph that a piece keeps whole, its end not counted, and the first part of a longer one. The
// next conversion then keeps that part whole.
constexpr std::int32_t kLongPiece = 60000;
constexpr std::int32_t kShortestPartOfParagraph = 40001;
// The count of a block's runs is 16-bit.
constexpr std::size_t kMaxBlockRuns = 0xFFFF;

// A place where a table lets a piece end.
struct CutCandidate {
    std::int32_t position = 0;
    bool ends_row_group = false;  // else it is the position before a table, or the story's end
};

std::vector<CutCandidate> FindCandidates(const StoryContent& story, std::int32_t story_end) {
    std::vector<CutCandidate> candidates;
    std::int32_t table_end = 0;
    for (const RowGroupRecord& group : story.row_groups) {
        const TextRange range = story.RangeOf(group);
        if (range.last <= table_end) continue;  // nested in a group already seen
        if (range.first - 1 > table_end) candidates.push_back({range.first - 1, false});
        candidates.push_back({range.last, true});
        table_end = range.last;
    }
    if (table_end != 0 && table_end + 1 == story_end) {
        candidates.back().position = story_end;
    } else {
        candidates.push_back({story_end, false});
    }
    return candidates;
}

// The position itself, or the one before where a cut after it would divide a surrogate pair.
std::int32_t WholeCharactersUpTo(const StoryContent& story, std::int32_t position) {
    return static_cast<std::int32_t>(CutLength(story.text, position));
}

// The last position up to which a block that begins after `written` holds every run it takes, or the largest position
// when it holds all the rest. A run that an earlier cut divided begins that block too.
std::int32_t RunLimitAfter(const StoryContent& story, std::int32_t written) {
    const std::vector<FormatRun>& runs = story.runs.Runs();
    const auto first = std::ranges::lower_bound(runs, written + 1, {}, &FormatRun::Last);
    if (static_cast<std::size_t>(runs.end() - first) <= kMaxBlockRuns) return std::numeric_limits<std::int32_t>::max();
    const std::int32_t limit = first[kMaxBlockRuns].first - 1;
    Require(limit > written);  // more empty runs at one place than a block counts
    return WholeCharactersUpTo(story, limit);
}

// Chooses one cut after the other. Positions are those of the whole story.
class StoryCutter {
public:
    explicit StoryCutter(const StoryContent& story)
        : story_(story), end_(story.paragraphs.back().end), candidates_(FindCandidates(story, end_)) {}

    StoryCut NextCut() {
        StoryCut cut = PieceUpTo(end_) <= kUsualPiece ? StoryCut{end_} : ChooseCut();
        if (EndsText(cut.last)) cut = {end_, StoryCut::Kind::storyEnd};
        cut = WithinRunLimit(cut);
        Require(FitsBlock(cut.last));
        written_ = cut.last;
        return cut;
    }

private:
    std::int32_t PieceUpTo(std::int32_t position) const { return position - written_; }
    bool EndsText(std::int32_t position) const { return position + 1 >= end_; }
    bool FitsBlock(std::int32_t last) const { return PieceUpTo(std::min(last, end_ - 1)) <= kMaxBlockCharacters; }

    static StoryCut After(std::int32_t paragraph_end) { return {paragraph_end, StoryCut::Kind::paragraphEnd}; }

    std::vector<CutCandidate>::const_iterator FirstCandidateAfter(std::int32_t position) const {
        return std::ranges::upper_bound(candidates_, position, {}, &CutCandidate::position);
    }

    StoryCut ChooseCut() const {
        const CutCandidate& nearest = *FirstCandidateAfter(written_);
        const std::int32_t size = PieceUpTo(nearest.position);
        if (size < kShortPiece) return After(FirstCandidateAfter(written_ + kUsualPiece)[-1].position);
        if ((nearest.ends_row_group && FitsBlock(nearest.position)) || size <= kUsualPiece) {
            return After(nearest.position);
        }

        const std::span paragraphs(std::ranges::upper_bound(story_.paragraphs, written_, {}, &ParagraphRecord::end),
                                   story_.paragraphs.end());
        const std::int32_t first_end = paragraphs.front().end;
        if (PieceUpTo(first_end) <= kUsualPiece) return After(ChooseParagraphEnd(paragraphs, nearest.position));
        if (PieceUpTo(first_end - 1) <= kLongPiece || (EndsText(first_end) && FitsBlock(end_))) {
            return After(first_end);
        }
        return DivideParagraph();
    }

    // The last paragraph end outside fields that gives a usual piece, else the first that gives a longer one.
    std::int32_t ChooseParagraphEnd(std::span<const ParagraphRecord> paragraphs, std::int32_t limit) const {
        std::int32_t outside_fields = 0;
        std::int32_t previous = 0;
        for (const ParagraphRecord& paragraph : paragraphs) {
            const std::int32_t size = PieceUpTo(paragraph.end);
            if (size >= kUsualPiece && outside_fields != 0) return outside_fields;
            if (EndsText(paragraph.end)) return FitsBlock(end_) ? end_ : previous;
            if (size >= kLongPiece) return previous;
            if (paragraph.end >= limit) return limit;
            if (!IsInField(paragraph.end)) {
                if (size >= kUsualPiece) return paragraph.end;
                outside_fields = paragraph.end;
            }
            previous = paragraph.end;
        }
        return end_;
    }

    bool IsInField(std::int32_t position) const {
        const std::vector<FormatRun>& runs = story_.runs.Runs();
        const auto run = std::ranges::lower_bound(runs, position, {}, &FormatRun::Last);
        return (run == runs.end() ? runs.back() : *run).attributes.field != 0;
    }

    // A piece that would hold more runs than a block counts ends before the first that it cannot hold: at the last
    // paragraph end there, else inside the paragraph. Only a long paragraph or row has that many, and the cut falls
    // inside it as for one that is too long.
    StoryCut WithinRunLimit(const StoryCut& cut) const {
        const std::int32_t limit = RunLimitAfter(story_, written_);
        if (cut.last <= limit) return cut;
        const auto next = std::ranges::upper_bound(story_.paragraphs, limit, {}, &ParagraphRecord::end);
        if (next != story_.paragraphs.begin() && next[-1].end > written_) return After(next[-1].end);
        return {limit, StoryCut::Kind::insideParagraph};
    }

    StoryCut DivideParagraph() const {
        const auto piece = story_.text.begin() + written_;
        for (std::int32_t size = kLongPiece; size >= kShortestPartOfParagraph; --size) {
            if (piece[size - 1] == kLineBreak) return {written_ + size, StoryCut::Kind::lineBreak};
        }
        return {WholeCharactersUpTo(story_, written_ + kLongPiece), StoryCut::Kind::insideParagraph};
    }

    const StoryContent& story_;
    const std::int32_t end_;
    const std::vector<CutCandidate> candidates_;
    std::int32_t written_ = 0;
};

}  // namespace

std::vector<StoryCut> CutStory(const StoryContent& story) {
    StoryCutter cutter(story);
    std::vector<StoryCut> cuts;
    do {
        cuts.push_back(cutter.NextCut());
    } while (cuts.back().kind != StoryCut::Kind::storyEnd);
    return cuts;
}

StoryCut Truncate(const StoryContent& story) {
    const std::int32_t story_end = story.paragraphs.back().end;
    const std::int32_t run_limit = RunLimitAfter(story, 0);
    if (story_end - 1 <= kMaxBlockCharacters && story_end <= run_limit) return {story_end, StoryCut::Kind::storyEnd};

    const std::int32_t fits = std::min(kMaxBlockCharacters, run_limit);
    std::int32_t limit = fits;
    for (const RowGroupRecord& group : story.row_groups) {
        const TextRange range = story.RangeOf(group);
        if (range.last > limit) {
            limit = std::min(limit, range.first - 1);
            break;
        }
    }
    const std::int32_t last = std::ranges::upper_bound(story.paragraphs, limit, {}, &ParagraphRecord::end)->first - 1;
    if (last != 0) return {last, StoryCut::Kind::paragraphEnd, true};

    // Nothing whole fits, so the first row or paragraph is divided: after its last paragraph end that fits, else
    // with room for a paragraph end.
    const auto after = std::ranges::upper_bound(story.paragraphs, fits, {}, &ParagraphRecord::end);
    if (after != story.paragraphs.begin()) return {after[-1].end, StoryCut::Kind::paragraphEnd, true};
    const std::int32_t inside = std::min(kMaxBlockCharacters - 1, run_limit);
    return {WholeCharactersUpTo(story, inside), StoryCut::Kind::insideParagraph, true};
}

}  // namespace qn
