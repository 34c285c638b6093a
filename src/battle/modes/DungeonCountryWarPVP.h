// One fight of an empire war: the player and fight pets against one opposing player and theirs. The server keeps the
// score.
#pragma once

#include "battle/modes/GameDungeonDuel.h"
#include "player/records/CountryFightRecords.h"

namespace QZ::Game {

class DungeonCountryWarPVP : public GameDungeonDuel {
public:
    using GameDungeonDuel::GameDungeonDuel;

    std::string DungeonKeyPre() const override { return "CWP_"; }
    QZBase::KeyValues MakeDungeonOverParamList() override;

    const CountryFightWar& FightWarData() const { return mFightWarData; }

protected:
    void ReadSetup(const QZBase::MemoryStreamDic& msg) override {
        mFightWarData = msg.Get<CountryFightWar>("DunData").value_or(CountryFightWar());
    }
    int OpponentUID() const override { return mFightWarData.OpponentUID; }

private:
    CountryFightWar mFightWarData;
};

}  // namespace QZ::Game
