// A battle of sample teams, shown in the battle scene: the same seed gives the same teams and the same fight.
#include "features/battle/DungeonManager.h"
#include "platform/animation/SceneRandom.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Text.h"
#include "tests/battle/SampleTeams.h"
#include "tests/gallery/NeedGame.h"

namespace QZ::Game {
namespace {

class BattlePage : public Component {
public:
    void Declare(Fields& fields) override {
        FIELDS(Seed, Status);
        HANDLERS(Start, NextSeed);
    }

    int Seed = 1;
    Ref<Text> Status;

private:
    void OnStart() override { Show(); }
    void Show() const { Status->SetText(fmt::format("Seed {}", Seed)); }
    void NextSeed() {
        ++Seed;
        Show();
    }
    void Start() {
        NeedGame();
        const SampleTeams::Rows rows = SampleTeams::Rows::Read();
        QZBase::RandomStream pick(static_cast<std::uint64_t>(Seed));
        QZRandom::Seed(static_cast<std::uint64_t>(Seed));
        API().MyRandom = QZBase::RandomStream(static_cast<std::uint64_t>(Seed) * 7919 + 1);
        SeedSceneRandom(static_cast<std::uint32_t>(Seed));
        API().StartRoutine(API().DungeonMgr->ShowBattle(SampleTeams::MakeBattle(rows, pick, 2, 6, true)));
    }
};

REGISTER_COMPONENT(BattlePage);

}  // namespace
}  // namespace QZ::Game
