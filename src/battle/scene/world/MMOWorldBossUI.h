// A world boss in the world scene: one of the bosses' figures among a few made-up attackers and the players whose
// fights the world shows, at fixed places around it, taking turns to strike it.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "battle/scene/world/MMOWorldBossAttacker.h"
#include "foundation/behaviours/QZVelk.h"
#include "player/records/WorldRecords.h"

namespace platform {
class Image;
}

namespace QZ::Game {

class MMOWorldBossUI : public QZVelk {
public:
    static constexpr int kRealAttackers = 8;
    static constexpr int randomIndexMaxCount = 20;
    // The figures that it may show, in "prefibs/sceneobj/": the world's own lords, and the regions' lords.
    static constexpr std::array<const char*, 7> bossNameArray = {"boss_eclipse",  "boss_eclipse_sand", "boss_dragon",
                                                                 "boss_sandworm", "boss_kraken",       "boss_colossus",
                                                                 "boss_treant"};

    void Declare(Fields& fields) override;
    Routine TryInitWorldBossShow(std::vector<MMOUserFightLog> mOtherList);
    // Where the next figure stands: a place not yet taken, none once all are.
    std::optional<Vec2> TakePlace();

    Ref<MMOWorldBossAttacker> PrefabAttacker;
    Ref<platform::Image> BossIcon;
    Ref<SceneObject> ModelRoot;

    const std::vector<Ref<MMOWorldBossAttacker>>& Attackers() const { return mAttackerUIList; }

protected:
    void OnWake() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void PlaceRealAttackers(const std::vector<MMOUserFightLog>& others);

    Ref<SceneObject> mWorldBossObject;
    bool mHasHidePrefabRoot = false;
    std::vector<Ref<MMOWorldBossAttacker>> mAttackerUIList;
    std::array<Ref<MMOWorldBossAttacker>, kRealAttackers> realAttackerUIList;
    std::map<int, Vec2> randomIndexDic;
    std::map<int, bool> indexUseDic;
    float mTimer = 0;
};

}  // namespace QZ::Game
