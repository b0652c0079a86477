/*
 * Moves first-page references on to sections that show them, then settles for each section and
 * kind whether its story is its own, inherited or reused. Both passes select the sections in
 * order, as the helpers work on the current one. A part that gave no story is remembered too, so
 * it is not tried again for that kind.
 */
#include "import/headers_footers.h"

#include <optional>
#include <utility>

#include "base/numeric.h"
#include "base/text.h"
#include "import/sections.h"
#include "import/story_loader.h"

namespace qn {
namespace {

// For each part that has been tried, the index of the section that owns its story, if it had one.
using StoryOwners = TextMap<std::optional<std::size_t>>;

// A section without a title page shows no first-page story, but the next one may, unless it names its own.
void PassOnReference(Sections& sections, HeaderFooterKind kind) {
    std::u16string path = std::exchange(sections.Current().reference_paths[kind], {});
    if (sections.CurrentIsLast()) return;
    std::u16string& next_path = sections.At(sections.CurrentIndex() + 1).reference_paths[kind];
    if (next_path.empty()) next_path = std::move(path);
}

void ShareStory(Sections& sections, HeaderFooterKind kind, std::size_t owner) {
    SectionRecord& section = sections.Current();
    // There is a section before this one, since the owner is an earlier section.
    const SectionRecord& previous = sections.At(sections.CurrentIndex() - 1);
    // Inheriting works only from a neighbour that does not reuse a story itself. With parts A, B,
    // A, A the third section stores 1 for owner 0, and the fourth stores 1 as well. Numbers start
    // at 1 because 0 means no reuse.
    if (previous.reference_paths[kind] == section.reference_paths[kind] &&
        previous.host.stories[kind].reused_section == 0) {
        section.host.stories[kind].inherited = true;
    } else {
        section.host.stories[kind].reused_section = Narrow<std::uint16_t>(owner + 1);
    }
}

void ImportStory(Sections& sections, StoryLoader& loader, HeaderFooterKind kind, StoryOwners& owners) {
    SectionRecord& section = sections.Current();
    const auto [entry, is_new] = owners.try_emplace(section.reference_paths[kind]);
    auto& [path, owner] = *entry;
    if (is_new) {
        section.host.stories[kind].own = loader.ReadHeaderFooter(path, kind);
        if (section.host.stories[kind].own) owner = sections.CurrentIndex();
    } else if (owner) {
        ShareStory(sections, kind, *owner);
    }
}

}  // namespace

void PassOnFirstPageReferences(Sections& sections) {
    // Going upwards lets one reference cross several sections in a single pass.
    for (std::size_t index = 0; index < sections.Count(); ++index) {
        sections.Select(index);
        if (sections.Current().title_page) continue;
        for (const HeaderFooterKind kind : kHeaderFooterKinds) {
            if (IsFirstPage(kind) && !sections.Current().reference_paths[kind].empty()) PassOnReference(sections, kind);
        }
    }
}

void ImportHeadersFooters(Sections& sections, StoryLoader& loader) {
    PerHeaderFooter<StoryOwners> owners;
    for (std::size_t index = 0; index < sections.Count(); ++index) {
        sections.Select(index);
        for (const HeaderFooterKind kind : kHeaderFooterKinds) {
            if (!sections.Current().reference_paths[kind].empty()) ImportStory(sections, loader, kind, owners[kind]);
        }
    }
}

}  // namespace qn
