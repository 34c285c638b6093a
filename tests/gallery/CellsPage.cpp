// The cells in their six qualities, and what is shown over a fighter.
#include "app/resources/LoadManager.h"
#include "foundation/util/StringEx.h"
#include "platform/scene/Fields.h"
#include "player/records/HelperItem.h"
#include "tests/gallery/NeedGame.h"
#include "ui/cells/HeadItems.h"
#include "ui/cells/QZAwardItem.h"
#include "ui/cells/QZBagItem.h"
#include "ui/cells/QZCostItem.h"
#include "ui/cells/QZHelperBagItem.h"
#include "ui/cells/QZSkillCell.h"
#include "ui/overlay/DamageText.h"
#include "ui/overlay/DunActorUIInfo.h"

namespace QZ::Game {
namespace {

using StringEx::ToInt;

// The prefab's name and the cell's type are given separately because they can differ:
// "QZRoleBagItem" is fetched as a `QZBagItem`.
template <class Cell>
Ref<Cell> Make(std::string_view name, const Ref<SceneObject>& row) {
    return LoadManager::LoadSceneobj(fmt::format("prefibs/{}", name), row)->Get<Cell>();
}

// Fills its rows once, at the start. Afterwards just the fighter's panel changes, with each `Hit`.
class CellsPage : public Component {
public:
    void Declare(Fields& fields) override {
        // The five rows are bound from the scene. `mPanel` is not among them, as `OnStart` loads
        // it, and must do so before the first `Hit`.
        FIELDS(Bag, Awards, Cards, Heads, Fighter);
        HANDLERS(Hit);
    }

private:
    void OnStart() override {
        NeedGame();
        FillBag();
        FillAwards();
        FillCards();
        for (int work = 1; work <= 5; ++work) Make<CommonHeadItem>("CommonHeadItem", Heads)->SetHeadInfo(work, "", "");
        mPanel = Make<DunActorUIInfo>("DunActorUIInfo", Fighter);
        mPanel->SetNick("Ilya");
        mPanel->SetMP(6, 10);
        // `mLife` is still 0 here, so this first hit fills the bar instead of lowering it.
        Hit();
    }

    void FillBag() const {
        // The counter lives outside the loop's body, so the six names get qualities 1 to 6 in
        // turn.
        for (int quality = 1; const char* name : {"长剑", "长弓", "腰带", "头盔", "胸甲", "长靴"}) {
            const auto piece =
                std::make_shared<EquipItem>(EquipItem::MakeClnEquip(ToInt(fmt::format("装备_旅人_{}", name))));
            piece->Quality = quality++;
            Make<QZBagItem>("QZBagItem", Bag)->OnInitItemData(std::make_shared<QZItemData>(0, piece));
        }
    }

    void FillAwards() const {
        const DropResult gold{DropKind::Item, ToInt("特殊物品_金币"), 2400};
        // `gold` stands first and gives the list its element type; the braced entries could not be
        // deduced without it.
        for (const DropResult& drop : {gold, {DropKind::Pet, ToInt("战宠_灯狐_w7yh4"), 1}, {DropKind::Helper, 1, 1}}) {
            const auto award = Make<QZAwardItem>("QZAwardItem", Awards);
            award->SetDataDropResult(drop);
            award->SetShow(true);
        }
        Make<QZCostItem>("QZCostItem", Awards)->SetDataDropResult({DropKind::Item, ToInt("特殊物品_钻石"), 30});
        // Another prefab with the same component, here showing the gold again but greyed.
        const auto grey = Make<QZBagItem>("QZRoleBagItem", Awards);
        grey->SetDataDropResult(gold);
        grey->SetAsGray(true);
        const auto skill = Make<QZSkillCell>("QZSkillCell", Awards);
        skill->OnInitItemData(std::make_shared<QZSkillCellData>(0, ToInt("角色技能_战士_重斩")));
        skill->SetShow(true);
    }

    void FillCards() const {
        for (int quality = 2; const char* name : {"援助_勇者_艾达", "援助_教师_玛格达", "援助_女仆_蒂莉"}) {
            const auto helper = std::make_shared<HelperItem>();
            helper->HelperID = ToInt(name);
            // `std::exchange` hands out the old value and stores the next: qualities 2, 4 and 6,
            // hence levels 24, 48 and 72.
            helper->Quality = std::exchange(quality, quality + 2);
            helper->Level = helper->Quality * 12;
            Make<QZHelperBagItem>("QZHelperBagItem", Cards)->SetData(helper);
        }
        // The fourth card shows a material in place of a companion, through the same cell.
        Make<QZHelperBagItem>("QZHelperBagItem", Cards)
            ->SetConvertMaterialData(ToInt("通用物品_援助_留念水晶"), 20, DropKind::Item, 5);
    }

    void Hit() {
        constexpr int kLife = 5000;
        constexpr int kDamage = 1284;
        // Goes 5000, 3716, 2432, 1148 and back to 5000: a hit that would bring life to zero or
        // below refills it, so the bar never shows empty.
        mLife = mLife > kDamage ? mLife - kDamage : kLife;
        mPanel->SetHP(mLife, kLife);
        mPanel->SetCDBar(2000, 2000);
        const auto figure = Make<DamageText>("DamageText", Fighter);
        // Every hit loads a new figure, which removes itself when it stops; without this they
        // would pile up under the fighter. Set before `Play`, so that no stop can be missed.
        figure->SetStopCallBack([](DamageText& done) { done.Object().Destroy(); });
        figure->Play(std::to_string(kDamage), {220, -40, 0}, 1.5f);
    }

    Ref<SceneObject> Bag;
    Ref<SceneObject> Awards;
    Ref<SceneObject> Cards;
    Ref<SceneObject> Heads;
    Ref<SceneObject> Fighter;
    Ref<DunActorUIInfo> mPanel;
    int mLife = 0;
};

}  // namespace

REGISTER_COMPONENT(CellsPage);

}  // namespace QZ::Game
