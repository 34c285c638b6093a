// The cells that say which monsters a dungeon holds and when it is won.
#pragma once

#include <string>
#include <vector>

#include "tables/codecs/CellCodec.h"
#include "tables/declarations/Enums.h"

namespace QZ::Game {

// group:weight, for each monster group to which a monster belongs
struct NPCGroupVo {
    std::string Group;
    int Weight = 0;

    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields(':', Group, Weight); }
};

using SqlTabNPCGroup = ListCodec<NPCGroupVo>;

// A scale factor.
class SqlTabStringFloat : public GSDBFieldFloat {
public:
    using GSDBFieldFloat::GSDBFieldFloat;

    // 1, the normal size, when the text is no number.
    static float Scale(const CellText& text) { return text.Float(1); }
};

// kind,name,probability[,min[,max]]
struct NPCMakerVO {
    MakerType MType{};
    std::string NPCSysName;   // a monster or a monster group
    int MakeProbability = 0;  // out of 100000
    int Min = 1;              // how many monsters, or the fighting power of a player opponent
    int Max = 1;

    bool Init(const CellText& text) { return InitFromStr(text.Split(',')); }
    bool InitFromStr(const CellFields& fields);
    std::string MakeStr() const;
};

using SqlTabNPCMakerList = ListCodec<NPCMakerVO>;

// kind:data|kind:data|...
class GSDBTabDungeonCompleteCondition : public CellCodec {
public:
    struct VO {
        GameDungeonComplete DunComplete = GameDungeonComplete::KillAll;
        std::string Data;

        // A text without ":" leaves the entry as it was.
        bool Init(const CellText& text);
        std::string MakeStr() const { return JoinFields(':', DunComplete, Data); }
    };

    using CellCodec::CellCodec;

    // Reads each piece over the entry that is already in its place.
    void ReBuildList();
    std::string MakeCacheValue() const { return JoinList(List); }
    void BuildCatch() override { ReBuildList(); }
    void BuildListCatchString() override { CatchValue = MakeCacheValue(); }

    std::vector<VO> List;

protected:
    void Audit(const CellText& text, const TabCell&) const override { ReadList<VO>(text, KeepEntries::All); }
};

}  // namespace QZ::Game
