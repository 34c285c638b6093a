// A row of the monster-maker table: it decides by chance who appears in a fight.
#pragma once

#include <string>
#include <vector>

#include "staticdata/cache/StaticInfo.h"
#include "tables/declarations/Enums.h"
#include "tables/values/CellEnums.h"

namespace QZ::Game {

struct NPCMakerStaticInfo : StaticInfo<NPCMakerStaticInfo, Refresh::Never> {
    // So many of a monster or, with no id, one player-like opponent of a power in that range.
    struct Result {
        int NPCID = 0;
        int Count = 0;
        int MinPlayerPower = 0;
        int MaxPlayerPower = 0;

        bool operator==(const Result&) const = default;
    };

    struct MakerVO {
        // Adds no more than what those in the list leave of `totalcount`.
        void GetNPCList(std::vector<Result>& retlist, int totalcount) const;

        MakerType Kind;
        // A monster or a monster group.
        std::string SysName;
        int Probability;
        int Min;
        int Max;
    };

    static constexpr std::string_view kTable = TableDef::NPCMaker;
    explicit NPCMakerStaticInfo(int id);

    std::vector<Result> MakeNPCList() const;

    int ID;
    std::vector<MakerVO> List;
    int MaxCount;
    NPCMakerNPCOrder NPCOrder;
};

// One line of a tally of monsters.
struct NPCCheck {
    static void AddNPCCount(std::vector<NPCCheck>& list, int npcid, int count);

    int NPCID = 0;
    int Count = 0;
};

}  // namespace QZ::Game
