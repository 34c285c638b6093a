/*
 * Runs a codec's own audit over a cell's text, either to enforce the findings before the text is
 * stored unchanged, or to collect the row links found on the way.
 */
#include "tables/codecs/CellCodec.h"

namespace QZ::Game {

TabCell CellCodec::Pack(std::string_view text, const TabCell& watched) const {
    CellAudit audit;
    Audit({text, &audit}, watched);
    audit.Enforce();
    return std::string(text);
}

std::vector<RowLink> CellCodec::Links(const TabCell& cell, const TabCell& watched) const {
    // Nothing is enforced here: the audit serves for its links alone.
    CellAudit audit;
    if (const std::string text = CellToString(cell); !text.empty()) Audit({text, &audit}, watched);
    return audit.Links;
}

void CellCodec::NormaliseCatch(Normalise when) {
    if (when == Normalise::Always || (when == Normalise::UnlessEmpty && !CatchValue.empty())) BuildListCatchString();
}

}  // namespace QZ::Game
