/*
 * Dresses the battle scene with a backdrop, models and floors, and swaps a monster's sprite for
 * its card during a normal attack. The dungeon's resource key selects a static row; its background
 * is loaded first, then its models and floors one after another. Since the object can go away
 * during a load, the routines check IsAlive after waiting before they touch it again.
 */
#include "battle/scene/GameInSceneBackGround.h"

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "battle/scene/FightHost.h"
#include "foundation/util/StringEx.h"
#include "platform/scene/Fields.h"
#include "staticdata/adventure/CombineResStaticInfo.h"

namespace QZ::Game {

REGISTER_COMPONENT(GameInSceneBackGround);
REGISTER_COMPONENT(GameInMonsterCard);

void GameInSceneBackGround::Declare(Fields& fields) {
    QZ3DVelk::Declare(fields);
    OPTIONAL_FIELDS(SceneBK);
}

Routine GameInSceneBackGround::LoadBackGroundImage(std::string path) {
    if (SceneBK && !path.empty()) {
        const Ref<WorldSprite> target = SceneBK;
        co_await LoadManager::AsyncLoadSceneImg(path, {this, [target](const std::shared_ptr<Sprite>& sprite) {
                                                           if (target && sprite) target->SetSprite(sprite);
                                                       }});
    }
    // Reached after a load and also for an empty path. The black picture is used only when the
    // renderer has no sprite at all, so an earlier backdrop stays if the new one fails to load.
    if (!IsAlive() || !SceneBK || SceneBK->GetSprite()) co_return;
    SceneBK->SetSprite(LoadManager::ResourcesLoad<Sprite>("imgs/SimpleBlack"));
    SceneBK->Object().SetLocalScale({-50, 50, 1});
}

Routine GameInSceneBackGround::CheckSetBackGround() {
    const int key = StringEx::ToInt(FightHost::Get().DungeonResList());
    const CombineResStaticInfo& row = CombineResStaticInfo::Get(key);
    // Without a usable row the backdrop is left as it is, not even turned black.
    if (row.IsNull() || row.ResList.empty()) co_return;
    co_await LoadBackGroundImage(row.GetBackGroundResourcesPath());
    if (!IsAlive()) co_return;
    // Paths are gathered first because the plain callback cannot wait for a load; the loop below
    // can.
    std::vector<std::string> paths;
    const auto collect = [&paths](const std::string& path) { paths.push_back(path); };
    row.ForAllResourcesPath(ResType::场景模型, collect);
    row.ForAllResourcesPath(ResType::战斗内地板, collect);
    // Models and floors become siblings of this object, not its children.
    const Ref<SceneObject> parent = Object().Parent();
    for (const std::string& path : paths) {
        co_await LoadManager::AsyncLoadSceneobj(path, parent, {});
        if (!IsAlive()) co_return;
    }
}

Routine GameInSceneBackGround::CheckSetMMOBackGround(int) { co_await LoadBackGroundImage("sceneimg/mmo"); }

void GameInMonsterCard::Declare(Fields& fields) {
    QZ3DVelk::Declare(fields);
    OPTIONAL_FIELDS(sp, Card);
}

void GameInMonsterCard::StartNormalAttack() {
    // Without a sprite the card is not shown either, so the two switch together.
    if (!sp) return;
    sp->Object().SetActive(false);
    if (Card) Card->SetActive(true);
}

void GameInMonsterCard::NormalAttackEnd() {
    if (!sp) return;
    sp->Object().SetActive(true);
    if (Card) Card->SetActive(false);
}

}  // namespace QZ::Game
