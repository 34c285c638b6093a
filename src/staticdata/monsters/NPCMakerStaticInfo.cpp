/*
 * Makes the list of monsters for an encounter from the makers in a table row. The makers run in
 * order and add to one shared result list, so earlier ones use up the row's MaxCount before later
 * ones get their turn. A maker adds a single monster, a player opponent or draws from an
 * NPCGroupCache pool.
 */
#include "staticdata/monsters/NPCMakerStaticInfo.h"

#include "staticdata/cache/RowReader.h"
#include "staticdata/cache/WeightedList.h"
#include "staticdata/monsters/NPCGroupCache.h"

namespace QZ::Game {
namespace {

using namespace QZBase;

// kind,name,chance[,least[,most]]
std::optional<NPCMakerStaticInfo::MakerVO> ReadMaker(const std::string& text) {
    const auto fields = CellText(text).Split(',');
    if (fields.size() < 3) return std::nullopt;
    // The least count is raised to 1, and the most to at least the least: a least of 3 with a most
    // of 2 makes both 3.
    const int min = std::max(fields[3].Int(1), 1);
    return NPCMakerStaticInfo::MakerVO{fields[0].Enum(MakerType::NPC), fields[1].Str(), fields[2].Int(kCertain), min,
                                       std::max(fields[4].Int(1), min)};
}

}  // namespace

void NPCMakerStaticInfo::MakerVO::GetNPCList(std::vector<Result>& retlist, int totalcount) const {
    if (Probability < kCertain && QZRandom::NextInt(kCertain) > Probability) return;
    // What remains is counted afresh from the results: with a maximum of 5 and 3 already made, a
    // maker that wants 4 gets 2.
    for (const Result& made : retlist) totalcount -= made.Count;
    if (totalcount < 1) return;
    const int count = std::min(Min == Max ? Min : QZRandom::NextInt(Min, Max), totalcount);

    if (Kind == MakerType::PPlayer) {
        // For this kind Min and Max are the range of power, not a count, and one entry is made.
        retlist.push_back({.Count = 1, .MinPlayerPower = Min, .MaxPlayerPower = Max});
    } else if (Kind == MakerType::NPC) {
        retlist.push_back({.NPCID = StringEx::ToInt(SysName), .Count = count});
    } else if (Kind == MakerType::NPCGroup && !SysName.empty()) {
        // The name was checked because Get returns null for an empty one. Repeated draws arrive
        // merged, so a maker may add several results.
        for (const auto& [name, times] : NPCGroupCache::Get(SysName)->TryRandomDropToList(count)) {
            retlist.push_back({.NPCID = StringEx::ToInt(name), .Count = times});
        }
    }
}

NPCMakerStaticInfo::NPCMakerStaticInfo(int id) : ID(id) {
    const RowReader row(kTable, id);
    List = row.Accepted(TABNPCMaker::NPCList, ReadMaker);
    MaxCount = row.Int(TABNPCMaker::MaxCount);
    NPCOrder = row.Enum<NPCMakerNPCOrder>(TABNPCMaker::NPCOrder);
}

std::vector<NPCMakerStaticInfo::Result> NPCMakerStaticInfo::MakeNPCList() const {
    std::vector<Result> results;
    for (const MakerVO& maker : List) maker.GetNPCList(results, MaxCount);
    return results;
}

void NPCCheck::AddNPCCount(std::vector<NPCCheck>& list, int npcid, int count) {
    // The zero entry gives the loop below a line to add to: 3 and then 2 of a new id end as one
    // line of 5.
    if (std::ranges::count(list, npcid, &NPCCheck::NPCID) == 0) list.push_back({npcid, 0});
    for (NPCCheck& line : list) {
        if (line.NPCID == npcid) line.Count += count;
    }
}

}  // namespace QZ::Game
