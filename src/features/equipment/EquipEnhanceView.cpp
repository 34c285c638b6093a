/*
 * Runs the forge screen: it refreshes the piece's view data, hands it to the panel of the chosen
 * tab and drives auto enhancing. OnUpdate starts one TryEnhance routine at a time while auto mode
 * is on, and that routine passes control to the current tab's panel. One-key growth takes a
 * separate path through a confirm box and the same raise panels. Bus notifications, registered
 * while the screen is shown, refresh the panels or stop auto mode.
 */
#include "features/equipment/EquipEnhanceView.h"

#include "app/GlobalAPI.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/events/NotifyParams.h"
#include "foundation/log/LogManager.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "tables/store/GameTableManager.h"
#include "ui/effects/UIEffectManager.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/QZTabButtonBox.h"

namespace QZ::Game {

REGISTER_COMPONENT(EquipEnhanceView);

using EquipEnhanceViewUI::EquipEnhanceRaisePanel;

namespace {

constexpr int kOneKeyLevel = 50;
// Seconds waited before each auto step, the first included.
constexpr float kStepWait = 0.5f;
constexpr float kReturnX = -330;

struct MaxTab {
    std::string_view Tab;
    std::string_view Label;
    std::string_view Price;
    std::string_view Message;
};
// Holds an entry for each tab that RaisePanel knows. OnTabBtnChange reads the label through
// MaxTabOf without a null check, so a tab added to RaisePanel needs an entry here too.
constexpr MaxTab kMaxTabs[] = {
    {EquipEnhanceView::kTabAppendLv, "一键精炼", "装备_一键培养_精炼消耗", "是否花费%C%钻石培养至最高等级？"},
    {EquipEnhanceView::kTabQuality, "一键提品", "装备_一键培养_提品消耗", "是否花费%C%钻石培养至最高品质？"},
    {EquipEnhanceView::kTabGrade, "一键提档", "装备_一键培养_提档消耗", "是否花费%C%钻石培养至最高档次？"},
};

// Null for the jewel and affix tabs, which have no one-key growth; Uix_OnUpMaxEnhance then does
// nothing.
const MaxTab* MaxTabOf(std::string_view tab) {
    for (const MaxTab& entry : kMaxTabs)
        if (entry.Tab == tab) return &entry;
    return nullptr;
}

}  // namespace

void EquipEnhanceView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(AppendLvPanel, QualityPanel, GradePanel, JewelPanel, AffixPanel, TabBox, RTFReturn, ObjEnhanceBtn,
           ObjMaxEnhanceBtn, jewelBtnObj, gradeBtnObj, qualityBtnObj, affixBtnObj, TextBtnEnhance, TextMaxEnhanceBtn);
    HANDLERS(Uix_OnBeginStopAutoEnhance, Uix_OnUpMaxEnhance);
}

// Without view data the screen closes itself and returns before a tab is selected or a handler
// registered.
void EquipEnhanceView::OnParams(const ViewParams& vp) {
    BaseView::OnParams(vp);
    const auto* data = vp.GetData<EquipEnhanceViewParams>();
    if (!data) {
        GameLogError("Error!!!!");
        API().ViewMgr->Close(ViewList::EquipEnhanceView);
        return;
    }
    mVPData = *data;
    mVPData.RefreshEquipItem(API().MyUser->EquipBag, API().MyUser->EquipList);
    SetBtnOpenState();
    mLimitLv = MyUserData::GetFunctionLimitLevel("各功能开放等级_装备一键强化");
    // A limit of 0 or less counts as not set and becomes 50, so the one-key button then shows from
    // level 50 on.
    if (mLimitLv < 1) mLimitLv = kOneKeyLevel;
    TabBox->OnTabChg = {this, &EquipEnhanceView::OnTabBtnChange};
    // Only the jewel key is honoured; a request for any other tab opens on refine.
    TabBox->OnSelectByKey(mVPData.SelectKey == kTabJewel ? kTabJewel : kTabAppendLv, true);
    SetEnhance(false);
    RegisterHandlers(true);
}

void EquipEnhanceView::OnShowEnd() { API().NotifyMgr->Notify(NotifyKeys::OnMainUIBarViewHideBottom); }

void EquipEnhanceView::OnHideParams(const ViewParams& vp) {
    BaseView::OnHideParams(vp);
    SetEnhance(false);
    mEnhanceRoutine.Stop();
    mEnhanceRoutine = {};
    // A stopped routine never reaches its own last lines, so the flag is cleared here. Left true,
    // it would keep OnUpdate from starting a step when the screen is shown again.
    mStepRunning = false;
    DestroyEffOnViewClose();
    RegisterHandlers(false);
}

void EquipEnhanceView::Uix_OnCloseThisView() {
    API().ViewMgr->Close(ViewList::EquipEnhanceView);
    API().NotifyMgr->Notify(NotifyKeys::OnMainUIBarViewShowBottom);
}

// One list serves both directions, so a key added here is also unregistered on hide. The handler
// for removal is built from the same object and method as the one registered.
void EquipEnhanceView::RegisterHandlers(bool on) {
    NotifyManager& bus = *API().NotifyMgr;
    const auto apply = [&bus, on](std::string_view key, NotifyHandler handler) {
        if (on) {
            bus.Reg(key, std::move(handler));
        } else {
            bus.UnReg(key, handler);
        }
    };
    apply(NotifyKeys::OnUserBagUpdate, {this, &EquipEnhanceView::OnUserBagUpdate});
    apply(NotifyKeys::OnEquipEnhanceViewStopAutoEnhance, {this, &EquipEnhanceView::OnStopAutoEnhance});
    apply(NotifyKeys::OnEquipEnhanceViewClickBagJewel, {this, &EquipEnhanceView::OnClickBagJewel});
    apply(NotifyKeys::OnEquipEnhanceViewClickInsetJewel, {this, &EquipEnhanceView::OnClickInsetJewel});
    apply(NotifyKeys::OnUpdateUserMoney, {this, &EquipEnhanceView::OnUpdateUserMoney});
}

void EquipEnhanceView::SetBtnOpenState() const {
    const int level = API().MyUser->Level;
    // The limit itself is enough: at a limit of 30, level 29 hides the button and level 30 shows
    // it.
    const auto open = [level](std::string_view key) { return level >= Tables().GetParameter<int>(key); };
    jewelBtnObj->SetActive(open("各功能开放等级_宝石镶嵌"));
    gradeBtnObj->SetActive(open("各功能开放等级_装备_提档"));
    qualityBtnObj->SetActive(open("各功能开放等级_装备_提品"));
    affixBtnObj->SetActive(open("各功能开放等级_装备_洗炼"));
}

// Sets the mode and the button text together. A step already past its wait is not interrupted;
// turning the mode off only prevents the next one.
void EquipEnhanceView::SetEnhance(bool begin) {
    mIsAutoEnhance = begin;
    Lan::Show(TextBtnEnhance, begin ? "停止强化" : "开始强化");
}

EquipEnhanceRaisePanel* EquipEnhanceView::RaisePanel(std::string_view tab) const {
    if (tab == kTabAppendLv) return AppendLvPanel.Get();
    if (tab == kTabQuality) return QualityPanel.Get();
    if (tab == kTabGrade) return GradePanel.Get();
    return nullptr;
}

// Auto mode ends before the new panel gets its data, so auto steps do not carry over to another
// tab. An unknown key also ends it, but leaves buttons and layout as they were.
void EquipEnhanceView::OnTabBtnChange(const std::string& tabkey) {
    if (mIsAutoEnhance) {
        API().SysMessage_Green(Lan::Translated("自动强化已停止"));
        SetEnhance(false);
    }
    bool autoButton = false;
    float returnX = kReturnX;
    if (EquipEnhanceRaisePanel* panel = RaisePanel(tabkey)) {
        ObjMaxEnhanceBtn->SetActive(API().MyUser->Level >= mLimitLv);
        Lan::Show(TextMaxEnhanceBtn, std::string(MaxTabOf(tabkey)->Label));
        mVPData.RefreshEquipItem(API().MyUser->EquipBag, API().MyUser->EquipList);
        panel->SetData(mVPData);
        autoButton = true;
    } else if (tabkey == kTabJewel) {
        ObjMaxEnhanceBtn->SetActive(false);
        mVPData.RefreshEquipItem(API().MyUser->EquipBag, API().MyUser->EquipList);
        JewelPanel->SetData(mVPData);
        returnX = 0;
    } else if (tabkey == kTabAffix) {
        ObjMaxEnhanceBtn->SetActive(false);
        mVPData.RefreshEquipItem(API().MyUser->EquipBag, API().MyUser->EquipList);
        AffixPanel->SetData(mVPData);
        AffixPanel->SetLastCacheAttr();
    } else {
        return;
    }
    const Vec2 at = RTFReturn->AnchoredPosition();
    RTFReturn->SetAnchoredPosition({returnX, at.y});
    ObjEnhanceBtn->SetActive(autoButton);
}

void EquipEnhanceView::OnUpdate() {
    if (mIsAutoEnhance && !mStepRunning) {
        // Set before the routine starts and cleared at its end, so later frames cannot start a
        // second step while one is waiting or running.
        mStepRunning = true;
        mEnhanceRoutine = StartRoutine(TryEnhance());
    }
}

Routine EquipEnhanceView::TryEnhance() {
    co_await Seconds{kStepWait};
    // Asked again because the mode may have been turned off during the half second. The tab is
    // likewise read only now, so the step goes to the one selected after the wait.
    if (mIsAutoEnhance) {
        const std::string tab = TabBox->CurSelKey();
        if (EquipEnhanceRaisePanel* panel = RaisePanel(tab)) {
            co_await panel->TryAutoEnhance();
        } else if (tab == kTabJewel) {
            co_await JewelPanel->TryAutoEnhance();
        } else if (tab == kTabAffix) {
            co_await AffixPanel->TryAutoEnhance();
        }
    }
    // Reached also when the step was skipped, which lets OnUpdate start the next one once auto
    // mode is on.
    mEnhanceRoutine = {};
    mStepRunning = false;
}

void EquipEnhanceView::Uix_OnUpMaxEnhance() {
    SetEnhance(false);
    const MaxTab* entry = MaxTabOf(TabBox->CurSelKey());
    if (!entry) return;
    // The tab is kept for OnMaxConfirmed, since the answer arrives later and must apply to the tab
    // whose price was shown, whatever is selected by then.
    mMaxTab = std::string(entry->Tab);
    const int price = Tables().GetParameter<int>(entry->Price);
    // With a price of 200, %C% becomes a green 200 in the question.
    const std::string text = Lan::Marked(entry->Message, "%C%", "<color=#00FF00>" + std::to_string(price) + "</color>");
    API().SysMessageBox(text, Lan::Translated("提示"), {this, &EquipEnhanceView::OnMaxConfirmed},
                        Lan::Translated("确定"), Lan::Translated("取消"), true);
}

void EquipEnhanceView::OnMaxConfirmed(int result) {
    // Only result 1 counts as consent; any other answer spends nothing.
    if (result != 1) return;
    // On the application, so that it ends even when the screen closes meanwhile.
    if (EquipEnhanceRaisePanel* panel = RaisePanel(mMaxTab)) API().StartRoutine(panel->TryMaxEnhance());
}

void EquipEnhanceView::DestroyEffOnViewClose() const {
    API().UIEffMgr->DestroyEffectAndPrefab({"tfjm1", "tiaojiao", "tiaojiao1"});
}

// Panels outside the active tree are skipped; they get refreshed data through OnTabBtnChange when
// their tab is chosen.
void EquipEnhanceView::OnUserBagUpdate(const NotifyParams&) {
    for (EquipEnhanceRaisePanel* panel : {RaisePanel(kTabAppendLv), RaisePanel(kTabQuality), RaisePanel(kTabGrade)})
        if (panel && panel->Object().IsActiveInTree()) panel->UpdateOnBagChange();
    if (JewelPanel && JewelPanel->Object().IsActiveInTree()) JewelPanel->UpdateOnBagChange();
    if (AffixPanel && AffixPanel->Object().IsActiveInTree()) AffixPanel->UpdateOnBagChange();
}

void EquipEnhanceView::OnStopAutoEnhance(const NotifyParams&) { SetEnhance(false); }

void EquipEnhanceView::OnClickBagJewel(const NotifyParams& params) {
    if (JewelPanel) JewelPanel->OnClickBagJewel(params);
}

void EquipEnhanceView::OnClickInsetJewel(const NotifyParams& params) {
    const std::optional<int> index = params.GetParams<int>("JewelIndex");
    // A notification without an index is ignored. The routine runs on the application, so hiding
    // the screen does not stop it through mEnhanceRoutine.
    if (index && JewelPanel) API().StartRoutine(JewelPanel->OnJewelInset(*index));
}

void EquipEnhanceView::OnUpdateUserMoney(const NotifyParams&) {
    if (AppendLvPanel) AppendLvPanel->RefreshMonry();
    if (GradePanel) GradePanel->RefreshMonry();
}

}  // namespace QZ::Game
