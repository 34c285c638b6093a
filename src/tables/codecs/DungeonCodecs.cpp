/*
 * Parses the cells that place monsters in a dungeon and state how it is won. The group and maker
 * records are read afresh with each parse, while the completion conditions are read over the list
 * that is already there, so their result depends on earlier parses.
 */
#include "tables/codecs/DungeonCodecs.h"

#include <algorithm>

namespace QZ::Game {

bool NPCGroupVo::Init(const CellText& text) {
    const auto fields = text.Split(':');
    if (!fields.Has(2)) return false;
    *this = {fields[0].Str(), fields[1].Int(1)};
    return true;
}

bool NPCMakerVO::InitFromStr(const CellFields& fields) {
    if (!fields.Has(3, 5)) return false;
    MType = fields[0].Enum<MakerType>();
    // Only the NPC kind names a row of the monster table; for other kinds the name stays plain
    // text.
    NPCSysName = MType == MakerType::NPC ? fields[1].Key("SqlTabNPC") : fields[1].Str();
    MakeProbability = fields[2].Int(100000);
    Min = fields[3].Int(1);
    if (!fields[3].Expect(Min >= 1, "is below 1")) Min = 1;
    Max = fields[4].Int(1);
    RaiseToMin(fields[4], Min, Max);
    return true;
}

std::string NPCMakerVO::MakeStr() const {
    const std::string entry = JoinFields(',', MType, NPCSysName, MakeProbability);
    // Leaves out the counts when both are 1, since `Init` falls back to 1 for each.
    return Min == 1 && Max == 1 ? entry : JoinFields(',', entry, Min, Max);
}

bool GSDBTabDungeonCompleteCondition::VO::Init(const CellText& text) {
    const auto fields = text.Split(':');
    if (!fields.Has(2)) return false;
    *this = {fields[0].Enum<GameDungeonComplete>(), fields[1].Str()};
    return true;
}

void GSDBTabDungeonCompleteCondition::ReBuildList() {
    // Entries past the last piece are cut off: three entries and the text `a:b|c:d` leave two.
    const auto pieces = CellText(CatchValue).Split('|');
    // An empty cell counts as one empty piece.
    List.resize(std::max<std::size_t>(pieces.size(), 1));
    for (std::size_t index = 0; index < pieces.size(); ++index) List[index].Init(pieces[index]);
}

}  // namespace QZ::Game
