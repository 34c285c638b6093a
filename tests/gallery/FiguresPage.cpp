// The heroine of each class from the front and from the side, before a dialog's scenery; each companion as a screen
// shows her; every monster, boss and battle pet as large as a battle shows it, then each alone and closer; and the
// portraits.
#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "app/resources/QZImageSpriteMonitor.h"
#include "foundation/util/StringEx.h"
#include "platform/animation/Animator.h"
#include "platform/base/Numbers.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TabLan.h"
#include "tables/store/TableDef.h"
#include "tests/gallery/NeedGame.h"
#include "ui/figures/DialogViewResShow.h"
#include "ui/figures/SkeloManager.h"
#include "ui/figures/UISkeloChange.h"

namespace QZ::Game {
namespace {

// In the order of the class numbers, which start at 1: class 1 is at index 0. The words also
// become part of the item names in `Dress`, and their number sets how many classes both pages
// show.
constexpr std::string_view kClassWords[] = {"战士", "法师", "牧师", "刺客", "学士"};
constexpr const char* kMotions[] = {"Attack",   "Skill_02", "Skill_03", "Skill_04", "Skill_05",
                                    "Skill_06", "Skill_07", "Skill_08", "BeAttack", "Die"};
// Names as the animators know them. For battle pets `NextMotion` turns "Idle" into "CeIdle".
constexpr const char* kCreatureMotions[] = {"Attack", "BeAttack", "Die", "Idle"};
// Looks 1 and 2 are offered, so each class needs a weapon and a cloth item for both.
constexpr int kLooks = 2;
// As large as the screens that show a companion make her.
constexpr float kCompanionScale = 0.85f;
// A heroine in battle is 0.6 of her size in the world, whose unit is 100 design units.
constexpr float kBattleScale = 60;
// 180, for a creature shown alone.
constexpr float kCloserScale = 3 * kBattleScale;

// Three parents share the page: `Stands` holds the heroines and `Creatures` all creatures, both
// filled once and then switched on or off, while `Spotlight` holds the single figure of the
// moment, loaded anew at each step. `NextShown` moves between them, and the other buttons act on
// what is showing.
class FiguresPage : public Component {
public:
    void Declare(Fields& fields) override {
        FIELDS(Scenery, Stands, Creatures, Spotlight, Caption);
        HANDLERS(NextCloth, NextWeapon, NextMotion, NextShown);
    }

private:
    // What the page shows after the heroines, one after the other.
    struct Shown {
        // Also the key by which `AddCreatures` recognises a model that is already listed.
        std::string Path;
        std::string Caption;
        // Decides scale and height in the spotlight, as companions and creatures are built to
        // different sizes.
        bool IsCompanion;
        // A battle pet's, shown beside it.
        std::string Picture = {};
    };

    void OnStart() override {
        NeedGame();
        Scenery->CheckCreateCamera();
        StartRoutine(Scenery->LoadResCombine("a place without a row"));
        // Two figures for each class, ten in all, from two different prefabs. `isZheng` later
        // tells the two kinds apart.
        for (int work = 1; work <= std::ssize(kClassWords); ++work) {
            AddFigure(TableDef::GetSkeloUIPlayerPath(work));
            AddFigure(TableDef::GetSkeloRenderPlayerPath(work));
        }
        Tables().ForAllTable(TableDef::HELPER, [&](int, const TabRow& row) {
            const std::string model = CellToString(CellAt(row, TABHelper::Model));
            const std::string name = TabLan::Str(CellToString(CellAt(row, TABHelper::ShowName)));
            // A model cell that is not a number falls back to 0.
            mShown.push_back({TableDef::GetHelperSkeloPath(platform::ParseInt(model).value_or(0)),
                              fmt::format("{} {}", model, name), true});
        });
        // The entry for all creatures together. Its place matters: after the companions and before
        // the single creatures, as `NextShown` walks the list in order.
        mShown.push_back({});
        // Captures nothing, so it converts to the plain function pointer that `AddCreatures`
        // takes.
        const auto sceneobj = [](std::string_view model) { return fmt::format("prefibs/sceneobj/{}", model); };
        AddCreatures(TableDef::NPC, TABNPC::Model, sceneobj);
        AddCreatures(TableDef::GAMEEVENT, TABGameEvent::ShowModel, sceneobj);
        AddCreatures(TableDef::FIGHTPET, TABFightPet::Model, TableDef::GetSkeloPetPath);
        // Looks up the entries that the `AddCreatures` call for the same table has just made, so
        // it must stay below that call.
        Tables().ForAllTable(TableDef::FIGHTPET, [&](int, const TabRow& row) {
            const std::string path = TableDef::GetSkeloPetPath(CellToString(CellAt(row, TABFightPet::Model)));
            const auto pet = std::ranges::find(mShown, path, &Shown::Path);
            // Several rows may share a model; the first row's picture is kept.
            if (pet->Picture.empty()) pet->Picture = "monsters/" + CellToString(CellAt(row, TABFightPet::Title));
        });
        Creatures->SetActive(false);
        // Needs all heroines in `mFigures`, and writes the first caption.
        Dress();
    }

    // Offset and scale go on the figure, not on the stand around it, so the stand can be placed
    // without regard to them.
    void AddFigure(const std::string& path) {
        const auto figure = LoadManager::LoadSceneobj(path, SceneObject::Create("Stand", Stands));
        figure->SetLocalPosition({0, -190, 0});
        figure->SetLocalScale(96);
        // Kept for `Dress` and `PlayOnHeroines`, which address the heroines directly and not
        // through the scene.
        mFigures.push_back(figure->Get<UISkeloChange>());
    }

    // Each model once, in the table's order.
    void AddCreatures(std::string_view table, TabColumn column, std::string (*path)(std::string_view)) {
        Tables().ForAllTable(table, [&](int, const TabRow& row) {
            // An event's figure may carry its scale after a colon; an event without one has none.
            const std::string cell = CellToString(CellAt(row, column));
            // "wolf:1.5" gives "wolf". Without a colon `find` returns `npos`, and the whole cell
            // is taken.
            const std::string model = cell.substr(0, cell.find(':'));
            if (model.empty()) return;
            // Searches the entries of earlier tables too: an event whose figure is already there
            // as an NPC is not added again.
            if (std::ranges::find(mShown, path(model), &Shown::Path) != mShown.end()) return;
            mShown.push_back({path(model), model, false});
            const auto figure = LoadManager::LoadSceneobj(path(model), SceneObject::Create("Stand", Creatures));
            figure->SetLocalPosition({0, -120, 0});
            figure->SetLocalScale(kBattleScale);
        });
    }

    void NextCloth() {
        // Steps 1, 2, 1: 1 % 2 + 1 = 2, then 2 % 2 + 1 = 1. It never gives 0, for which there is
        // no look.
        mCloth = mCloth % kLooks + 1;
        Dress();
    }

    void NextWeapon() {
        mWeapon = mWeapon % kLooks + 1;
        Dress();
    }

    // Puts the current cloth and weapon on every heroine, each in the items of her own class, and
    // writes both numbers in the caption.
    void Dress() const {
        for (const auto& figure : mFigures) {
            const auto suit = [&](std::string_view kind, int look) {
                const std::string_view word = kClassWords[static_cast<int>(figure->roleWork) - 1];
                // For class 1 and look 2 of the weapon this is "武器_战士_02阶", which `ToInt` turns
                // into the item's id.
                return StringEx::ToInt(fmt::format("{}_{}_{:02}阶", kind, word, look));
            };
            figure->CombineSkelo(SuitType::Weapon, suit("武器", mWeapon), SuitType::Body, suit("时装", mCloth),
                                 figure->isZheng);
        }
        Caption->SetText(fmt::format("Cloth {}, weapon {}", mCloth, mWeapon));
    }

    // The heroines, each companion, all creatures, each creature, and the heroines again.
    void NextShown() {
        // Clears the previous single figure first; with the heroines or the whole group showing,
        // the spotlight stays empty.
        Spotlight->DestroyChildren();
        // One position more than there are entries: 0 stands for the heroines, n for entry n - 1.
        // With three entries it runs 1, 2, 3, 0.
        mNext = (mNext + 1) % (mShown.size() + 1);
        const Shown* shown = mNext == 0 ? nullptr : &mShown[mNext - 1];
        Stands->SetActive(!shown);
        // Active for the group's entry alone, the one with an empty path.
        Creatures->SetActive(shown && shown->Path.empty());
        if (!shown) {
            // The heroines kept their clothes while hidden; this brings their caption back.
            Dress();
        } else if (shown->Path.empty()) {
            Caption->SetText(fmt::format("{} creatures", Creatures->ChildCount()));
        } else {
            const auto figure = LoadManager::LoadSceneobj(shown->Path, Spotlight);
            // A creature is set 300 lower than a companion, since it is drawn at the closer scale
            // and would otherwise stand too high.
            figure->SetLocalPosition({0, shown->IsCompanion ? 0.0f : -300.0f, 0});
            figure->SetLocalScale(shown->IsCompanion ? kCompanionScale : kCloserScale);
            Caption->SetText(shown->Caption);
            if (!shown->Picture.empty()) {
                const auto picture = SceneObject::Create("Picture", Spotlight);
                picture->SetLocalPosition({300, 560, 0});
                picture->SetSize({360, 360});
                picture->Add<Image>()->SetSprite(LoadManager::ResourcesLoad<Sprite>(shown->Picture));
            }
        }
    }

    // Acts on what is showing: the heroines have their own list of motions, a companion answers
    // with "click", and creatures take the next of theirs.
    void NextMotion() {
        if (Stands->IsActive()) {
            PlayOnHeroines();
            return;
        }
        for (const auto& companion : Spotlight->GetAllInChildren<Skeleton>()) {
            // Skeletons without such a clip are passed over, so nothing is asked of them that they
            // cannot play.
            if (!companion->Figure()->FindClip("click")) continue;
            // "click" plays once, and its end starts "idle" in a loop.
            SkeloManager::PlayAnimation(
                companion, "click", false,
                {this, [companion](const std::string&) { SkeloManager::PlayAnimation(companion, "idle", true); }});
            Caption->SetText("Playing click");
        }
        // The counter is shared by the group and the single creatures, so moving on to another
        // creature continues the sequence.
        const std::string motion = kCreatureMotions[mCreatureMotions++ % std::size(kCreatureMotions)];
        for (const auto& root : {Creatures, Spotlight}) {
            // With the group showing, the spotlight is empty; with one creature showing, the group
            // is inactive. So one root at most plays.
            if (!root->IsActive() || root->GetAllInChildren<Skeleton>().empty()) continue;
            Caption->SetText("Playing " + motion);
            // Creatures move by one of two components, an `Animator` or a battle pet's
            // `UISkeloChange`; a root may hold both kinds, so both are asked.
            for (const auto& animator : root->GetAllInChildren<Animator>()) animator->Play(motion);
            for (const auto& pet : root->GetAllInChildren<UISkeloChange>()) {
                const auto rest = [pet](const std::string& played) {
                    // Any motion but "Die" leads back to the looping rest, so a dead pet is not
                    // brought to its feet.
                    if (played != "Die") pet->PlayFightAnimation("CeIdle", true);
                };
                pet->PlayFightAnimation(motion == "Idle" ? "CeIdle" : motion, false, {this, rest});
            }
        }
    }

    // All heroines play the same motion together; each returns to rest when her own has ended.
    void PlayOnHeroines() {
        const std::string motion = kMotions[mMotions++ % std::size(kMotions)];
        Caption->SetText("Playing " + motion);
        for (const auto& figure : mFigures) {
            const auto rest = [this, figure](const std::string& played) {
                Caption->SetText("Played " + played);
                // The two kinds of figure rest in differently named clips. After "Die" nothing
                // follows until the next motion is asked for.
                if (played != "Die") figure->PlayFightAnimation(figure->isZheng ? "Idle" : "CeIdle", true);
            };
            figure->PlayFightAnimation(motion, false, {this, rest});
        }
    }

    Ref<DialogViewResShow> Scenery;
    Ref<SceneObject> Stands;
    Ref<SceneObject> Creatures;
    Ref<SceneObject> Spotlight;
    Ref<Text> Caption;
    std::vector<Ref<UISkeloChange>> mFigures;
    // An empty path stands for all the creatures at once.
    std::vector<Shown> mShown;
    // 0 for the heroines, otherwise one more than the index in `mShown`.
    std::size_t mNext = 0;
    // Counted from 1, as are the numbers in the item names.
    int mCloth = 1;
    int mWeapon = 1;
    std::size_t mMotions = 0;
    std::size_t mCreatureMotions = 0;
};

// Filled once from the class list and the table of companions, with nothing to press. `Heads`
// takes both, classes first, because the class loop runs before the table is read.
class PortraitsPage : public Component {
public:
    void Declare(Fields& fields) override { FIELDS(Heads, Cards, HalfBodies); }

private:
    void OnStart() override {
        NeedGame();
        IconManager& icons = *API().IconMgr;
        for (int work = 1; work <= std::ssize(kClassWords); ++work) {
            AddImage(Heads)->SetSprite(icons.GetComAtlasImg(DEFUserWork::GetDefWorkHead(work)));
            // The path is passed on without its "imgs/" part, which `ResourcesLoad` is not given
            // here.
            const std::string path = ReplaceAll(DEFUserWork::GetDefWorkHalfBody(work), "imgs/", "");
            ImageEx::SetHalfBodySprite(AddImage(HalfBodies), LoadManager::ResourcesLoad<Sprite>(path));
        }
        Tables().ForAllTable(TableDef::HELPER, [&](int, const TabRow& row) {
            const std::string icon = CellToString(CellAt(row, TABHelper::Icon));
            AddImage(Cards)->SetSprite(icons.GetComAtlasImg(icon));
            // The head has the card's icon name with one word changed: "helpericon_3" would become
            // "headicon_3".
            AddImage(Heads)->SetSprite(icons.GetComAtlasImg(ReplaceAll(icon, "helpericon", "headicon")));
        });
    }

    // Hands back the new image still without a sprite, which the caller sets.
    static Ref<Image> AddImage(const Ref<SceneObject>& grid) {
        return SceneObject::Create("Portrait", grid)->Add<Image>();
    }

    Ref<SceneObject> Heads;
    Ref<SceneObject> Cards;
    Ref<SceneObject> HalfBodies;
};

REGISTER_COMPONENT(FiguresPage);
REGISTER_COMPONENT(PortraitsPage);

}  // namespace
}  // namespace QZ::Game
