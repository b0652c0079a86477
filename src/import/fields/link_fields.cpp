/*
 * Turns the attributes of a hyperlink element, or the arguments of a hyperlink field, into a link
 * field of the host. ReadHyperlink just collects the values; StartHyperlink and
 * StartHyperlinkField both end in StartLink, which chooses between an anchor and an external link.
 * False from any of the three means that no host field was opened.
 */
#include "import/fields/link_fields.h"

#include "import/attributes.h"
#include "import/document_location.h"
#include "import/fields/host_fields.h"
#include "import/fields/instruction.h"
#include "import/package_index.h"

namespace qn {
namespace {

bool IsExternalLink(const RelationshipEntry* relationship) {
    return relationship != nullptr && relationship->IsExternal() && !relationship->target.empty() &&
           (relationship->type == RelationshipType::hyperlink ||
            relationship->type == RelationshipType::strictHyperlink);
}

}  // namespace

std::u16string Hyperlink::AsArguments() const {
    std::u16string arguments;
    const auto add = [&arguments](std::u16string_view introduction, std::u16string_view value) {
        if (!value.empty()) arguments.append(introduction).append(QuoteFieldArgument(value));
    };
    add(u"", target);
    // Has to follow the target at once, as ParseHyperlinkInstruction expects it there. Empty
    // values are left out together with their switch.
    add(u" \\l ", anchor);
    add(u" \\o ", tooltip);
    add(u" \\t ", target_frame);
    add(u" \\s ", document_location);
    // The switch says the opposite of the member, so it is written when the link stays out of the
    // history.
    if (!adds_to_history) arguments += u" \\h";
    return arguments;
}

std::optional<Hyperlink> LinkFields::ReadHyperlink(AttributeIterator& attributes) const {
    Hyperlink link;
    while (attributes.NextAttribute()) {
        const AttrValue value = attributes.Value();
        if (attributes.NameIn(Namespace::r) == Attribute::id && !value.Text().empty()) {
            const RelationshipEntry* relationship = package_.FindDocumentRelationship(value.Text());
            // An id that leads to no external link rejects the whole element, even if it has an
            // anchor. An element without an id passes.
            if (!IsExternalLink(relationship)) return std::nullopt;
            link.target = relationship->target;
        }
        switch (attributes.WordAttribute()) {
        case Attribute::anchor: link.anchor = value.Text(); break;
        case Attribute::tooltip: link.tooltip = value.Text(); break;
        case Attribute::tgtFrame: link.target_frame = value.Text(); break;
        case Attribute::docLocation: link.document_location = value.Text(); break;
        case Attribute::history: link.adds_to_history = value.ParseOnOff().value_or(false); break;
        default: break;
        }
    }
    return link;
}

bool LinkFields::StartHyperlink(const Hyperlink& link) {
    // A fragment in the target wins over the anchor: "a.htm#x" with anchor "y" stays "a.htm#x",
    // while "a.htm" becomes "a.htm#y".
    const bool has_fragment = link.target.find(u'#') != std::u16string_view::npos;
    return StartLink(link.target, has_fragment ? std::u16string_view() : link.anchor);
}

bool LinkFields::StartHyperlinkField(std::u16string_view arguments) {
    const LinkInstruction link = ParseHyperlinkInstruction(arguments);
    return StartLink(link.target, link.anchor);
}

bool LinkFields::StartLink(std::u16string_view target, std::u16string_view anchor) {
    // Without a target the anchor names a place in the document itself; with neither there is no
    // link.
    if (target.empty()) {
        return !anchor.empty() && host_fields_.OpenNamed(HostFieldKind::anchorLink, anchor);
    }
    std::u16string reference;
    if (!anchor.empty()) reference.append(target).append(u"#").append(anchor);
    // Target and anchor are resolved as one reference. An empty result stops before OpenNamed, so
    // no id is used up.
    const std::u16string resolved = location_.Resolve(anchor.empty() ? target : reference, LocationUse::hyperlink);
    return !resolved.empty() && host_fields_.OpenNamed(HostFieldKind::externalLink, resolved);
}

}  // namespace qn
