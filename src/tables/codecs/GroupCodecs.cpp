/*
 * Fills the group records from '|'-separated cells: the two longer kinds take their own fourth
 * field, then leave the first three and the verdict to the shared Read.
 */
#include "tables/codecs/GroupCodecs.h"

namespace QZ::Game {

bool ComGroupKindVO::Init(const CellText& text) { return Read(text.Split('|'), 3); }

// mostFields is 3 for the plain kind and 4 for the longer ones. On false the three members keep
// what they held.
bool ComGroupKindVO::Read(const CellFields& fields, std::size_t mostFields) {
    if (!fields.Has(3, mostFields)) return false;
    Group = fields[0].Str();
    GroupSort = fields[1].Int();
    Sort = fields[2].Int();
    return true;
}

bool TreasureGroupKindVO::Init(const CellText& text) {
    const auto fields = text.Split('|');
    GroupKey = fields[3].Str();
    return Read(fields, 4);
}

bool AlchemyGroupKindVO::Init(const CellText& text) {
    const auto fields = text.Split('|');
    Level = fields[3].Int();
    return Read(fields, 4);
}

}  // namespace QZ::Game
