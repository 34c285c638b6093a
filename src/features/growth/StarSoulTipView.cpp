/*
 * Shows one star soul and starts what can be done with it. OnParams copies the params into the
 * view and hands them to the main panel, which keeps a copy of its own. The actions run as
 * routines of MyUser and do not redraw the soul themselves: when a bag push arrives, the view
 * reads the same place again and passes what it finds to Refresh. A rise in level noticed there
 * plays the effects and the bar, which OnUpdate brings to an end. When the worn slots are full,
 * the replace panel asks for a slot first.
 */
#include "features/growth/StarSoulTipView.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "app/sound/AudioManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/MyUserData.h"
#include "staticdata/constants/GameConstants.h"
#include "staticdata/growth/ConstellationStaticInfo.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/cells/QZBagItem.h"
#include "ui/cells/QZCostItem.h"
#include "ui/cells/QZItemData.h"
#include "ui/effects/UIEffectManager.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(StarSoulTipView);

namespace StarSoulTipViewUI {

REGISTER_COMPONENT(StarSoulTipMainPanel);
REGISTER_COMPONENT(StarSoulSelectCell);
REGISTER_COMPONENT(StarSoulTipReplacePanel);

namespace {

using platform::ReplaceAll;

constexpr char kLevelUpSound[] = "动画音效_01升级音效";
constexpr char kLevelUpEffect[] = "shengji";
constexpr char kLineEffect[] = "tfjm1";
// OnUpdate destroys this effect when the bar's run is over, whatever is left of the span.
constexpr int kLevelUpEffectMs = 200000;
constexpr int kLineEffectMs = 500;
constexpr int kMostLineEffects = 7;
constexpr float kLineEffectStep = 37.0f;
// Qualities from here up get the level box with its item costs, and selling them asks first.
constexpr int kOrange = 5;
constexpr char kTakeOffFirst[] = "请先卸下星魂";
constexpr char kLockedNoSale[] = "已锁定，无法出售";
// Indexed by the soul's Type, 0 to 11. The last name belongs to kChaos, so the order must not
// change.
constexpr std::array<const char*, 12> kTypeNames{"英雄", "智慧", "和平", "温暖", "活力", "矫健",
                                                 "细腻", "幸运", "激情", "伶俐", "热忱", "混沌"};

std::string Column(const StarSoulItem& soul, TABStarSoul column) {
    return Tables().GetTableString(TableDef::StarSoul, soul.StarSoulID, column);
}

// A missing or invalid stack counts as 0, so the cost label can show a lack.
long long Owned(int itemId) {
    const auto stack = API().MyUser->ItemBag.GetItemByItemID(itemId);
    return stack && stack->IsValid() ? stack->Count : 0;
}

// The experience of each level, by quality: green is the first list.
std::vector<int> ExpList(int quality) {
    // Four steps, for levels 1 to 4, which fits the five levels that MaxLv assumes when its
    // parameter is below 1.
    const std::vector<int> fallback{150, 250, 500, 1000};
    // Qualities 2 to 6 have their list under a number one lower: quality 5 reads the parameter
    // ending in 4品.
    if (quality < 2 || quality > 6) return fallback;
    auto list = Tables()
                    .GetParameter<std::vector<int>>(fmt::format("星座_星魂_升级经验{}品", quality - 1))
                    .value_or(std::vector<int>());
    return list.empty() ? fallback : list;
}

// PosInBag counts in two separate containers, so BKind has to pick one before the place means
// anything. Null stands for an empty place as well as for an invalid soul.
std::shared_ptr<StarSoulItem> SoulAt(const StarSoulTipViewParams& params) {
    const MyUserData& user = *API().MyUser;
    auto soul = params.BKind == StarSoulBagKind::EquipList ? user.StarSoulEquipList.GetItemByPos(params.PosInBag)
                                                           : user.StarSoulBag.GetByPos(params.PosInBag);
    return soul && soul->IsValid() ? soul : nullptr;
}

void CloseTipView() { API().ViewMgr->Close(ViewList::StarSoulTipView, ViewParams::NotCloseOher()); }

// Outlives the tip; the gold flies to the head.
Routine SellSoul(int bagpos, int id) {
    // The arguments are held by value and the callback captures nothing, so the sale can finish
    // after the tip has closed. A result of 0 or less sends no gold flying.
    co_await API().MyUser->SellItem("SSBag", bagpos, id, 1, [](int money) {
        if (money <= 0) return;
        API().NotifyMgr->Notify(NotifyKeys::OnMainUIBarViewGetDropResult, "DR",
                                DropResult{DropKind::Item, QZBase::StringEx::ToInt("特殊物品_金币"), money}, "Target",
                                std::string("head"));
    });
}

}  // namespace

// A valid soul with a quality outside 3 to 6 is called 普通, which includes quality 2, the green
// one.
std::string QualityName(const StarSoulItem* soul) {
    if (!soul || !soul->IsValid()) return {};
    switch (soul->Quality) {
        case 3:
            return "精良";
        case 4:
            return "优秀";
        case 5:
            return "卓越";
        case 6:
            return "完美";
        default:
            return "普通";
    }
}

// The bounds are checked before the lookup: a type of 12 gives an empty name instead of reading
// past the array.
std::string TypeName(const StarSoulItem* soul) {
    if (!soul || !soul->IsValid() || soul->Type < 0 || soul->Type >= static_cast<int>(kTypeNames.size())) return {};
    return kTypeNames[soul->Type];
}

// Level 1 looks at the first entry of the list. With the default list, level 2 and 30 experience
// give 30/250, while level 5 has index 4, past the four entries, and gives MAX. A chaos soul shows
// its bare experience, with no target.
std::string ExpText(const StarSoulItem& soul) {
    const std::string head = Lan::Translated("星魂经验：");
    if (soul.Type == StarSoulTipMainPanel::kChaos) return head + std::to_string(soul.CurExp);
    const std::vector<int> list = ExpList(soul.Quality);
    const int index = soul.Level - 1;
    if (index < 0 || index >= static_cast<int>(list.size())) return head + "MAX";
    return fmt::format("{}{}/{}", head, soul.CurExp, list[index]);
}

// ---- The main panel

void StarSoulTipMainPanel::Declare(Fields& fields) {
    QZUIPanel::Declare(fields);
    FIELDS(TextTitle, TextQuality, TextLv, TextType, TextPrice, TextCurExp, TextExchangeExp, TextAttr, TextDes, TextBtn,
           TextCurLv, TextMaxLv, ObjWearBtn, ObjSwallowBtn, ObjLockBtn, ItemRoot, ObjUpLevel, ObjFillUp, ObjTextMax,
           LvUpMaterialRoot, LvUpInfo, EffectRoot, SliderEffectRoot, ImgLock, ImgSliderFill, AwardCell);
    HANDLERS(Uix_OnClickLockBtn, Uix_OnClickSellBtn, Uix_OnClickSwallowBtn, Uix_OnClickUpLevelByItemBtn);
}

void StarSoulTipMainPanel::SetData(const StarSoulTipViewParams& params) {
    mParams = params;
    FillAll();
}

// Another StarSoulID rebuilds the whole panel, which also sets the known level anew and so plays
// no level effects. The same id redraws what can change and lets RefreshPanel notice a rise.
void StarSoulTipMainPanel::Refresh(const std::shared_ptr<StarSoulItem>& soul) {
    // Compared before the new soul is stored; afterwards the change would go unnoticed.
    const bool other = !soul || soul->StarSoulID != mParams.StarSoulID();
    mParams.StarSoul = soul;
    if (other) return FillAll();
    RefreshPanel();
    RefreshUpLevelBox();
    RefreshCosts();
}

void StarSoulTipMainPanel::FillAll() {
    const StarSoulItem* soul = mParams.StarSoul.get();
    if (!soul) return;
    const bool chaos = soul->Type == kChaos;
    // Chaos souls cannot be locked, fed or worn from here, and show neither level nor attributes.
    for (const Ref<SceneObject>& part : {ObjLockBtn, ObjSwallowBtn, ObjWearBtn}) part->SetActive(!chaos);
    TextLv->Object().SetActive(!chaos);
    TextAttr->Object().SetActive(!chaos);
    if (!chaos) TextBtn->SetText(Lan::Translated(mParams.BKind == StarSoulBagKind::EquipList ? "卸  下" : "佩  戴"));
    ObjUpLevel->SetActive(!chaos && soul->Quality >= kOrange);

    const platform::Color colour = DEFQuality::GetQualityColor(soul->Quality);
    Lan::SetLanguageText(TextTitle, Column(*soul, TABStarSoul::ShowName));
    TextTitle->SetColor(colour);
    TextPrice->SetText(Column(*soul, TABStarSoul::Price));
    TextQuality->SetText(Lan::Translated(QualityName(soul)));
    TextQuality->SetColor(colour);
    TextType->SetText(Lan::Translated(TypeName(soul)));
    TextType->SetColor(colour);
    Lan::SetLanguageText(TextDes, Column(*soul, TABStarSoul::Des));

    // Made once and reused for later souls. If it cannot be made, the rest of the tip is filled
    // all the same and the next call tries again.
    if (!AwardCell) {
        AwardCell = API().LoadMgr->Instantiate<QZBagItem>(ItemRoot);
        if (AwardCell) AwardCell->Object().SetLocalPosition(Vec3(0));
    }
    if (AwardCell) {
        AwardCell->NoClick = true;
        AwardCell->ShowItemCount = false;
        AwardCell->OnInitItemData(std::make_shared<QZItemData>(-1, mParams.StarSoul));
        AwardCell->Object().SetActive(true);
    }
    // Must come before RefreshPanel. With the level already known the gain is 0, so opening a
    // level 4 soul after a level 1 soul plays no level-up.
    mCurrentLevel = soul->Level;
    RefreshPanel();
    if (ObjUpLevel->IsActive()) {
        RefreshUpLevelBox();
        RefreshCosts();
    }
}

// Redraws what a push can change about the same soul. Chaos souls stop after the two experience
// texts, as FillAll has hidden the level and the attributes.
void StarSoulTipMainPanel::RefreshPanel() {
    const StarSoulItem* soul = mParams.StarSoul.get();
    if (!soul) return;
    TextExchangeExp->SetText(Lan::Translated("兑换经验：") + Column(*soul, TABStarSoul::Exp));
    TextCurExp->SetText(ExpText(*soul));
    if (soul->Type == kChaos) return;
    TextLv->SetText(Lan::Marked("$lv$级", "$lv$", soul->Level));
    TextLv->SetColor(DEFQuality::GetQualityColor(soul->Quality));

    const std::string key = Column(*soul, TABStarSoul::AttrSys) + "_" + std::to_string(soul->Level);
    // Asked before Get, so that a level without a row is not looked up.
    if (!Tables().HasTab(TableDef::ConstellationAttr, QZBase::StringEx::ToInt(key))) return;
    const auto& bonus = ConstellationAttrStaticInfo::Get(key).ConstelltionAttrs;
    if (!bonus) return GameLogError("未找到星魂属性表：{}", key);
    // Filled by the callback during GetAttrShow. The capture is by reference, so the callback must
    // not be kept beyond this method.
    int lines = 0;
    const std::string shown = bonus->GetAttrShow("\r\n", [&lines](int count) { lines = count; });
    TextAttr->SetText("<color=#f9db13>" + Lan::Translated("属性：") + "</color>\r\n" + shown);
    ImgLock->SetSprite(API().IconMgr->GetComAtlasImg(soul->LockFlag != 0 ? "comui:lock" : "comui:lockun"));

    // A push that changed just the lock or the experience gives 0 and ends quietly. Going from
    // level 2 to 5 gives 3, still with one sound and one set of flashes. The old level is a number
    // of its own, so a rise shows even if the soul object was changed in place.
    const int gained = soul->Level - mCurrentLevel;
    mNumCanLevel = gained;
    mCurrentLevel = soul->Level;
    if (gained < 1) return;
    API().AudioMgr->PlayEffect(kLevelUpSound);
    mLvEffect = API().UIEffMgr->LoadEffect(kLevelUpEffect, SliderEffectRoot, true, kLevelUpEffectMs);
    // One flash for each attribute line up to the limit: three lines give the offsets 0, -37 and
    // -74.
    for (int k = 0; k < std::min(lines, kMostLineEffects); ++k) {
        if (const auto flash = API().UIEffMgr->LoadEffect(kLineEffect, EffectRoot, true, kLineEffectMs))
            flash->Object().SetLocalPosition(Vec3(0, -kLineEffectStep * static_cast<float>(k), 0));
    }
    // One run of the bar, however many levels came.
    mBar.Begin(1);
}

// Reads the table on first use. 0 marks the value as not yet read, which works because the stored
// value is at least 1.
int StarSoulTipMainPanel::MaxLv() {
    if (mMaxLv == 0) {
        const int value = Tables().GetParameter<int>("星座_星魂_最大等级");
        mMaxLv = value < 1 ? 5 : value;
    }
    return mMaxLv;
}

// Below the top level the upgrade info shows and both full marks are hidden; at the top it is the
// other way round. With a maximum of 5, level 4 still counts as below.
void StarSoulTipMainPanel::RefreshUpLevelBox() {
    const StarSoulItem* soul = mParams.StarSoul.get();
    if (!soul) return;
    TextCurLv->SetText(Lan::Marked("$lv$级", "$lv$", soul->Level));
    const bool below = soul->Level < MaxLv();
    ObjFillUp->SetActive(!below);
    ObjTextMax->SetActive(!below);
    LvUpInfo->SetActive(below);
    TextMaxLv->SetText(below ? Lan::Marked("$lv$级<size=25>(最大)</size>", "$lv$", MaxLv()) : Lan::Translated("最大"));
}

// The costs go by the present level: a level 3 soul reads the group ending in _3, and quality 6
// shares the orange key. A level without goods leaves the cells untouched. Item and money pushes
// call this directly, hence its own check for a soul.
void StarSoulTipMainPanel::RefreshCosts() const {
    const StarSoulItem* soul = mParams.StarSoul.get();
    if (!soul) return;
    const std::string group = "星座_星魂升级消耗_橙色_" + std::to_string(soul->Level);
    if (!Tables().HasTab(TableDef::ITEMGROUP, QZBase::StringEx::ToInt(group))) return;
    const auto& goods = ItemGroupStaticInfo::Get(group).ItemList;
    if (goods.empty()) return;
    std::vector<Ref<QZCostItem>> cells;
    // No list of cells is kept; those of earlier calls are found again under the root. With three
    // goods and two cells, one more is made.
    for (const Ref<SceneObject>& child : LvUpMaterialRoot->Children()) {
        if (auto cell = child->Get<QZCostItem>()) cells.push_back(cell);
    }
    for (std::size_t i = 0; i < goods.size(); ++i) {
        const ItemGroupVO& entry = goods[i];
        // A wrong kind is logged but still drawn, with an owned count of 0, because Owned looks in
        // the item bag alone.
        if (entry.Kind != DEFBagKind::Item) GameLogError("消耗物品类型有误,等级为：{}", soul->Level);
        if (i >= cells.size()) {
            const auto made = API().LoadMgr->Instantiate<QZCostItem>(LvUpMaterialRoot);
            if (!made) return;
            cells.push_back(made);
        }
        const Ref<QZCostItem>& cell = cells[i];
        cell->SetDataDropResult({static_cast<DropKind>(entry.Kind), entry.ID, entry.Count});
        cell->SetCostLabelShow(entry.Count, entry.Kind == DEFBagKind::Item ? Owned(entry.ID) : 0);
        cell->SetShow(true);
    }
    // Surplus cells are hidden, not destroyed, so a later level with more goods can use them.
    for (std::size_t i = goods.size(); i < cells.size(); ++i) cells[i]->SetShow(false);
}

// Runs the bar that RefreshPanel began. As long as Step returns false the run goes on; when it
// returns true the effect is dropped and the bar made ready for the next rise.
void StarSoulTipMainPanel::OnUpdate() {
    if (!mBar.Playing || !ImgSliderFill) return;
    if (!mBar.Step(*ImgSliderFill)) return;
    if (mLvEffect) API().UIEffMgr->OnEffectDestroy(mLvEffect);
    mLvEffect = {};
    mBar.Reset();
    mNumCanLevel = 0;
    if (mCurrentLevel == MaxLv()) ObjFillUp->SetActive(true);
}

// The tip may close in the middle of a run, so the bar goes back to rest and the flashes are
// destroyed at once; otherwise the next opening would begin with their remains.
void StarSoulTipMainPanel::OnClose() {
    mBar.Reset();
    mNumCanLevel = 0;
    if (ImgSliderFill) ImgSliderFill->SetFillAmount(LevelBarFill::kRest);
    for (const Ref<SceneObject>& child : EffectRoot->Children()) child->DestroyNow();
    mLvEffect = {};
    API().UIEffMgr->DestroyEffectAndPrefab({kLevelUpEffect, kLineEffect});
}

void StarSoulTipMainPanel::CloseTip() const { CloseTipView(); }

// Passes the present flag on and leaves the icon alone: RefreshPanel redraws it when the push
// arrives.
void StarSoulTipMainPanel::Uix_OnClickLockBtn() {
    const StarSoulItem* soul = mParams.StarSoul.get();
    if (!soul) return;
    if (mParams.BKind == StarSoulBagKind::EquipList) return API().SysMessage_Green(kTakeOffFirst);
    API().StartRoutine(API().MyUser->OnTryChangeStarSoulLockFlag(mParams.PosInBag, soul->StarSoulID, soul->LockFlag));
}

// A worn soul is refused first, then a locked one. Below orange the sale goes through at once,
// from quality 5 up it waits for OnConfirmSell.
void StarSoulTipMainPanel::Uix_OnClickSellBtn() {
    const StarSoulItem* soul = mParams.StarSoul.get();
    if (!soul) return;
    if (mParams.BKind == StarSoulBagKind::EquipList) return API().SysMessage_Green(kTakeOffFirst);
    if (soul->LockFlag != 0) return API().SysMessage_Green(kLockedNoSale);
    if (soul->Quality < kOrange) {
        Sell();
        return CloseTip();
    }
    API().SysMessageBox(Lan::Translated("是否出售星魂？"), Lan::Translated("提示"),
                        {this, &StarSoulTipMainPanel::OnConfirmSell}, Lan::Translated("确  定"),
                        Lan::Translated("取  消"), true);
}

void StarSoulTipMainPanel::OnConfirmSell(int answer) {
    if (answer != 1 || !mParams.StarSoul) return;
    Sell();
    CloseTip();
}

void StarSoulTipMainPanel::Sell() const { API().StartRoutine(SellSoul(mParams.PosInBag, mParams.StarSoulID())); }

void StarSoulTipMainPanel::Uix_OnClickSwallowBtn() {
    const StarSoulItem* soul = mParams.StarSoul.get();
    if (!soul) return;
    const auto food = API().MyUser->StarSoulBag.GetAllUnLockItem();
    // A bag soul cannot be its own food. The kind is checked along with the place, since worn slot
    // 2 and bag place 2 share a number but are different souls.
    const bool onlyItself =
        mParams.BKind == StarSoulBagKind::Bag && food.size() == 1 && food.front().BagPos == mParams.PosInBag;
    if (food.empty() || onlyItself) return API().SysMessage_Green(Lan::Translated("没有可吞噬的星魂"));
    API().StartRoutine(
        API().MyUser->OnTryOnUpStarSoulItemLv(mParams.PosInBag, StarSoulPlaceType(mParams.BKind), soul->StarSoulID));
}

// Needs no other soul in the bag, unlike swallowing. The place type goes along so that a worn soul
// can be levelled where it sits.
void StarSoulTipMainPanel::Uix_OnClickUpLevelByItemBtn() {
    const StarSoulItem* soul = mParams.StarSoul.get();
    if (!soul) return;
    API().StartRoutine(API().MyUser->OnTryOnUpStarSoulItemLvByItem(mParams.PosInBag, StarSoulPlaceType(mParams.BKind),
                                                                   soul->StarSoulID));
}

// ---- The replace panel

void StarSoulSelectCell::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ImgIcon);
    HANDLERS(Uix_OnClickCellBtn);
}

// Needs a soul to wear and a slot from 0 to 3; otherwise the cell is hidden.
void StarSoulSelectCell::SetData(const StarSoulTipViewParams& params, int index) {
    const bool shown = params.StarSoul && index >= 0 && index < StarSoulTipReplacePanel::kSlots;
    Object().SetActive(shown);
    if (!shown) return;
    CurIndex = index;
    if (const auto worn = API().MyUser->StarSoulEquipList.GetItemByPos(index); worn && worn->IsValid())
        ImgIcon->SetSprite(API().IconMgr->GetComAtlasImg(Column(*worn, TABStarSoul::Icon)));
}

void StarSoulSelectCell::OnPointerClick(const PointerEvent&) { Uix_OnClickCellBtn(); }

void StarSoulSelectCell::Uix_OnClickCellBtn() {
    // CurIndex starts at -1, so a click before SetData has assigned a slot does nothing.
    if (CurIndex >= 0) ActionClick(CurIndex);
}

void StarSoulTipReplacePanel::Declare(Fields& fields) {
    QZUIPanel::Declare(fields);
    FIELDS(TmplCell, RTFRoot);
    HANDLERS(Uix_OnClickCloseBtn);
}

void StarSoulTipReplacePanel::SetData(const StarSoulTipViewParams& params) {
    mParams = params;
    std::vector<Ref<StarSoulSelectCell>> existing;
    for (const Ref<SceneObject>& child : RTFRoot->Children()) {
        if (auto cell = child->Get<StarSoulSelectCell>()) existing.push_back(cell);
    }
    // Each opening lists the four slots anew.
    mSelectCells.clear();
    // Cells of earlier openings are used first: with one present, the other three are cloned from
    // the template.
    for (int i = 0; i < kSlots; ++i) {
        Ref<StarSoulSelectCell> cell =
            i < static_cast<int>(existing.size()) ? existing[i] : TmplCell->Clone(RTFRoot)->Get<StarSoulSelectCell>();
        if (!cell) continue;
        cell->ActionClick = {this, &StarSoulTipReplacePanel::OnPick};
        cell->SetData(mParams, i);
        mSelectCells.push_back(cell);
    }
    // Hides cells beyond the fourth, so no slot outside the range can be picked.
    for (std::size_t i = kSlots; i < existing.size(); ++i) existing[i]->Object().SetActive(false);
}

// The tip closes without waiting for the result, which arrives as a push like other changes.
void StarSoulTipReplacePanel::OnPick(int slot) const {
    API().StartRoutine(API().MyUser->OnTryOnEquipStarSoul(mParams.PosInBag, slot));
    CloseTipView();
}

void StarSoulTipReplacePanel::Uix_OnClickCloseBtn() { SetShow(false); }

}  // namespace StarSoulTipViewUI

// ---- The screen

using namespace StarSoulTipViewUI;

void StarSoulTipView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(MainPanel, ReplacePanel);
    HANDLERS(Uix_WearStarSoul);
}

void StarSoulTipView::CloseSelf() const { CloseTipView(); }

void StarSoulTipView::OnParams(const ViewParams& vp) {
    // Hidden first, so that an opening without params does not show the soul of the last one.
    MainPanel->SetShow(false);
    const auto* params = vp.GetData<StarSoulTipViewParams>();
    if (!params) return CloseSelf();
    mParams = *params;
    MainPanel->SetData(*mParams);
    MainPanel->SetShow(true);
    // OnPick closes the tip without hiding this panel, so it may still be showing from the last
    // opening.
    ReplacePanel->SetShow(false);
    // Registered once the params are accepted. OnHideParams must name the same object and method
    // pairs to take them off.
    API().NotifyMgr->Reg(NotifyKeys::OnUserBagUpdate, {this, &StarSoulTipView::OnUserBagUpdate});
    API().NotifyMgr->Reg(NotifyKeys::OnUpdateUserMoney, {this, &StarSoulTipView::OnUpdateUserMoney});
}

void StarSoulTipView::OnHideParams(const ViewParams&) {
    API().NotifyMgr->UnReg(NotifyKeys::OnUserBagUpdate, {this, &StarSoulTipView::OnUserBagUpdate});
    API().NotifyMgr->UnReg(NotifyKeys::OnUpdateUserMoney, {this, &StarSoulTipView::OnUpdateUserMoney});
    MainPanel->OnClose();
}

void StarSoulTipView::OnUserBagUpdate(const NotifyParams& np) {
    if (!mParams) return;
    const char* key = mParams->BKind == StarSoulBagKind::EquipList ? "SSEList" : "SSBag";
    // 1 marks the container as changed; a push for the other container does not concern the shown
    // soul.
    if (np.GetParams<int>(key) == 1) {
        // The place may be empty now: the soul was sold, devoured, taken off or worn.
        const auto soul = SoulAt(*mParams);
        if (!soul) return CloseSelf();
        // The panel has its own copy of the params, so the new soul goes to both; Uix_WearStarSoul
        // reads this one.
        mParams->StarSoul = soul;
        MainPanel->Refresh(soul);
    }
    // The materials lie in the item bag, so the owned counts can change while the soul does not.
    if (np.GetParams<int>("IBag") == 1) MainPanel->RefreshCosts();
}

void StarSoulTipView::OnUpdateUserMoney(const NotifyParams&) { MainPanel->RefreshCosts(); }

// One button for both directions: a worn soul is taken off, a bag soul is put on. If no slot is
// free the tip stays open behind the replace panel, and OnPick finishes the job.
void StarSoulTipView::Uix_WearStarSoul() {
    if (!mParams) return CloseSelf();
    const StarSoulTipViewParams& params = *mParams;
    if (params.BKind == StarSoulBagKind::EquipList) {
        if (!params.StarSoul) return;
        API().StartRoutine(API().MyUser->OnTryUnWearStarSoul(params.PosInBag));
        return CloseSelf();
    }
    if (params.PosInBag < 0) return;
    if (!API().MyUser->StarSoulEquipList.IsHasEmptyPos()) {
        ReplacePanel->SetShow(true);
        ReplacePanel->SetData(params);
        return;
    }
    // -1 names no slot; this point is reached just when IsHasEmptyPos has reported a free one.
    API().StartRoutine(API().MyUser->OnTryOnEquipStarSoul(params.PosInBag, -1));
    CloseSelf();
}

}  // namespace QZ::Game
