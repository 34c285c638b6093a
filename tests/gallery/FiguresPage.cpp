// The heroine of each class from the front and from the side, before a dialog's scenery, and each companion as a
// screen shows her; and the portraits.
#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "app/resources/QZImageSpriteMonitor.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Numbers.h"
#include "platform/ui/Text.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TabLan.h"
#include "tables/store/TableDef.h"
#include "tests/gallery/NeedGame.h"
#include "ui/figures/DialogViewResShow.h"
#include "ui/figures/UISkeloChange.h"

namespace QZ::Game {
namespace {

constexpr std::string_view kClassWords[] = {"战士", "法师", "牧师", "刺客", "学士"};
constexpr const char* kMotions[] = {"Attack",   "Skill_02", "Skill_03", "Skill_04", "Skill_05",
                                    "Skill_06", "Skill_07", "Skill_08", "BeAttack", "Die"};
constexpr int kLooks = 2;
// As large as the screens that show a companion make her.
constexpr float kCompanionScale = 0.85f;

class FiguresPage : public Component {
public:
    void Declare(Fields& fields) override {
        FIELDS(Scenery, Stands, Spotlight, Caption);
        HANDLERS(NextCloth, NextWeapon, NextMotion, NextCompanion);
    }

private:
    void OnStart() override {
        NeedGame();
        Scenery->CheckCreateCamera();
        StartRoutine(Scenery->LoadResCombine("a place without a row"));
        for (int work = 1; work <= std::ssize(kClassWords); ++work) {
            AddFigure(TableDef::GetSkeloUIPlayerPath(work));
            AddFigure(TableDef::GetSkeloRenderPlayerPath(work));
        }
        Tables().ForAllTable(TableDef::HELPER, [&](int, const TabRow& row) {
            mCompanions.push_back({CellToString(CellAt(row, TABHelper::Model)),
                                   TabLan::Str(CellToString(CellAt(row, TABHelper::ShowName)))});
        });
        Dress();
    }

    // One companion after the other, then the heroines again.
    void NextCompanion() {
        Spotlight->DestroyChildren();
        const bool heroines = mCompanion == mCompanions.size();
        Stands->SetActive(heroines);
        if (heroines) {
            mCompanion = 0;
            Dress();
            return;
        }
        const auto& [model, name] = mCompanions[mCompanion++];
        const int id = platform::ParseInt(model).value_or(0);
        const auto figure = LoadManager::LoadSceneobj(TableDef::GetHelperSkeloPath(id), Spotlight);
        figure->SetLocalScale(kCompanionScale);
        Caption->SetText(fmt::format("{} {}", model, name));
    }

    void AddFigure(const std::string& path) {
        const auto figure = LoadManager::LoadSceneobj(path, SceneObject::Create("Stand", Stands));
        figure->SetLocalPosition({0, -190, 0});
        figure->SetLocalScale(96);
        mFigures.push_back(figure->Get<UISkeloChange>());
    }

    void NextCloth() {
        mCloth = mCloth % kLooks + 1;
        Dress();
    }

    void NextWeapon() {
        mWeapon = mWeapon % kLooks + 1;
        Dress();
    }

    void Dress() const {
        for (const auto& figure : mFigures) {
            const auto suit = [&](std::string_view kind, int look) {
                const std::string_view word = kClassWords[static_cast<int>(figure->roleWork) - 1];
                return StringEx::ToInt(fmt::format("{}_{}_{:02}阶", kind, word, look));
            };
            figure->CombineSkelo(SuitType::Weapon, suit("武器", mWeapon), SuitType::Body, suit("时装", mCloth),
                                 figure->isZheng);
        }
        Caption->SetText(fmt::format("Cloth {}, weapon {}", mCloth, mWeapon));
    }

    void NextMotion() {
        const std::string motion = kMotions[mMotions++ % std::size(kMotions)];
        Caption->SetText("Playing " + motion);
        for (const auto& figure : mFigures) {
            const auto rest = [this, figure](const std::string& played) {
                Caption->SetText("Played " + played);
                if (played != "Die") figure->PlayFightAnimation(figure->isZheng ? "Idle" : "CeIdle", true);
            };
            figure->PlayFightAnimation(motion, false, {this, rest});
        }
    }

    Ref<DialogViewResShow> Scenery;
    Ref<SceneObject> Stands;
    Ref<SceneObject> Spotlight;
    Ref<Text> Caption;
    std::vector<Ref<UISkeloChange>> mFigures;
    // The model and the name of each.
    std::vector<std::pair<std::string, std::string>> mCompanions;
    std::size_t mCompanion = 0;
    int mCloth = 1;
    int mWeapon = 1;
    std::size_t mMotions = 0;
};

class PortraitsPage : public Component {
public:
    void Declare(Fields& fields) override { FIELDS(Heads, Cards, HalfBodies); }

private:
    void OnStart() override {
        NeedGame();
        IconManager& icons = *API().IconMgr;
        for (int work = 1; work <= std::ssize(kClassWords); ++work) {
            AddImage(Heads)->SetSprite(icons.GetComAtlasImg(DEFUserWork::GetDefWorkHead(work)));
            const std::string path = ReplaceAll(DEFUserWork::GetDefWorkHalfBody(work), "imgs/", "");
            ImageEx::SetHalfBodySprite(AddImage(HalfBodies), LoadManager::ResourcesLoad<Sprite>(path));
        }
        Tables().ForAllTable(TableDef::HELPER, [&](int, const TabRow& row) {
            const std::string icon = CellToString(CellAt(row, TABHelper::Icon));
            AddImage(Cards)->SetSprite(icons.GetComAtlasImg(icon));
            AddImage(Heads)->SetSprite(icons.GetComAtlasImg(ReplaceAll(icon, "helpericon", "headicon")));
        });
    }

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
