// The world boss where it stands: its figure, its hit-point bar, and a ring of attackers that take turns striking it.
// Its buttons open the boss's info and its damage ranking. It reads the empire manager's boss and changes nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "battle/scene/world/MMOWorldBossAttacker.h"
#include "foundation/behaviours/QZVelk.h"
#include "foundation/util/DateTime.h"
#include "player/records/WorldBossRecords.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace QZ::Game {

class CountryWorldBossHPUI : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void SetNick(const std::string& text);
    // A full bar above the most; at least one hit point to be had.
    void SetHP(std::int64_t cur, std::int64_t max);

    Ref<platform::Image> ImgHP;
    Ref<platform::Text> TextNick;
    Ref<platform::Text> TextHP;
};

// An attacker of the ring: the same figure as the world scene's.
class CountryWorldBossAttackerUI : public MMOWorldBossAttacker {};

class CountryWorldBossMapUI : public QZVelk {
public:
    static constexpr int kMostAttackers = 21;

    // The ranking filled with made-up attackers up to a few below the most, or trimmed to the most, never losing the
    // player's own entry. `heads` are those that the made-up ones may show.
    static std::vector<WorldBossAttacker> RingOf(std::vector<WorldBossAttacker> ranking, int ownUID,
                                                 const std::vector<std::string>& heads);
    // Where each of `count` attackers stands around the boss: on a ring that turns by their number, off the band just
    // below the boss.
    static std::vector<Vec2> RingPlaces(int count);

    void Declare(Fields& fields) override;
    Routine TryInitWorldBossShow(std::optional<WorldBossData> boss);
    void RefreshHP(std::int64_t cur, std::int64_t max);
    Routine TryReBuildAttackerShow();
    void Uix_OpenWorldBossInfo();
    void Uix_OpenWorldBossRank();

    Ref<CountryWorldBossAttackerUI> PrefabAttacker;
    Ref<platform::Image> BossIcon;
    Ref<CountryWorldBossHPUI> BossHP;
    Ref<SceneObject> ModelRoot;

    const std::vector<Ref<CountryWorldBossAttackerUI>>& Attackers() const { return mAttackerUIList; }

protected:
    void OnWake() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    Routine PollHP();
    void PlayAttackRound();
    Routine DelayedJolt(Ref<CountryWorldBossAttackerUI> attacker, float delay);

    QZBase::DateTime mDateGetHP{};
    Ref<SceneObject> mWorldBossObject;
    std::vector<Ref<CountryWorldBossAttackerUI>> mAttackerUIList;
    float mTimer = 0;
    bool mHasHidePrefabRoot = false;
};

// Where the world boss's spot stands: it asks for the boss and lays the spot out for a player in an empire. On the
// empire map the spot stands at the boss's place and the map centres on it; elsewhere it stands where its host does,
// which lays it out as it shows.
class WorldBossSpotHost : public QZVelk {
public:
    void Declare(Fields& fields) override;
    // `placed` gets the spot's place on the map once it is laid out.
    Routine InitWorldBossMapShow(Handler<Vec2> placed = {});
    // Empty until the day's boss has been laid out.
    const Ref<CountryWorldBossMapUI>& Spot() const { return mSpot; }

    Ref<SceneObject> SpotRoot;
    bool AtMapPlace = false;

protected:
    void OnEnable() override;

private:
    Ref<CountryWorldBossMapUI> mSpot;
};

}  // namespace QZ::Game
