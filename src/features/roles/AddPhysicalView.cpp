#include "features/roles/AddPhysicalView.h"

#include <algorithm>
#include <cmath>

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "foundation/events/NotifyManager.h"
#include "platform/base/Log.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "tables/store/GameTableManager.h"
#include "ui/cells/QZBagItem.h"
#include "ui/text/Lan.h"
#include "ui/widgets/QZComSlider.h"

namespace QZ::Game {

REGISTER_COMPONENT(AddPhysicalViewItemBox);
REGISTER_COMPONENT(AddPhysicalViewMainPanel);
REGISTER_COMPONENT(AddPhysicalView);

namespace {

constexpr int kDefaultStepSeconds = 10;
constexpr int kDefaultStepStamina = 60;
constexpr char kAmountColour[] = "<color=#F9DB13>";
constexpr char kColourEnd[] = "</color>";

}  // namespace

// ---- The items

void AddPhysicalViewItemBox::OnInitShow() {
    celllist = Fill(kConfig, "没有配置增加体力物品");
    if (!celllist.empty()) CurSelItem = celllist.front();
}

void AddPhysicalViewItemBox::CheckSetAutoAddValue() {
    const int need = kAimedStamina - API().MyUser->CurPhysical;
    // The slider tells of changes only from its first frame on, and the screen is filled before that.
    const auto setSlider = [this](int value) {
        if (!mainPanel) return;
        if (mainPanel->Slider) mainPanel->Slider->SetValue(static_cast<float>(value));
        mainPanel->OnRefreshSelCount();
    };
    if (need < 1) {
        OnClickItem(CurSelItem);
        return setSlider(1);
    }
    Ref<QZBagItem> enough, owned;
    int enoughCount = 0, ownedCount = 0;
    for (const auto& cell : celllist) {
        const auto data = cell ? cell->GetData<QZItemData>() : nullptr;
        if (!data || !data->Item) continue;
        const int stock = data->Item->Count;
        const int each = GetAddPhysical(data->Item->ItemID);
        const int k = each == 0 ? 1 : (need + each - 1) / each;
        if (!enough && std::min(stock, kMostItems) >= k) {
            enough = cell;
            enoughCount = k;
        }
        if (!owned && stock > 0) {
            owned = cell;
            ownedCount = k;
        }
    }
    if (!owned) return OnClickItem(CurSelItem);
    CurSelItem = enough ? enough : owned;
    OnClickItem(CurSelItem);
    setSlider(enough ? enoughCount : ownedCount);
}

void AddPhysicalViewItemBox::OnClickItem(const Ref<QZBagItem>& cell) {
    if (!cell && RtfSel) {
        if (TFParent()) RtfSel->SetParent(*TFParent());
        RtfSel->SetActive(false);
    }
    ConfiguredItemBox::OnClickItem(cell);
}

// ---- The panel

void AddPhysicalViewMainPanel::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextTitle, TextCur, TextMax, TextRecovery, TextRecoveryRate, TextBuyCount, Slider, ItemBox, ImgPhysicalUp,
           ImgPhysicalDown);
}

void AddPhysicalViewMainPanel::OnWake() {
    if (Slider) Slider->OnValChg = {this, &AddPhysicalViewMainPanel::OnSliderValueChange};
    if (ItemBox) {
        ItemBox->OnSelItemChange = {this, &AddPhysicalViewMainPanel::OnSelItemChange};
        ItemBox->mainPanel = this;
    }
}

void AddPhysicalViewMainPanel::OnInitData() {
    // The screen fills the panel as it opens, which may come before the panel has woken.
    OnWake();
    if (ItemBox) ItemBox->OnInitShow();
    if ((ImgPhysicalUp && !ImgPhysicalUp->GetSprite()) || (ImgPhysicalDown && !ImgPhysicalDown->GetSprite())) {
        const auto icon = API().IconMgr->GetAtlasImg("itemicon", "ts0011");
        if (ImgPhysicalUp) ImgPhysicalUp->SetSprite(icon);
        if (ImgPhysicalDown) ImgPhysicalDown->SetSprite(icon);
    }
    OnUpdateUserMoney();
    if (TextMax) TextMax->SetText(Lan::Marked("(上限$p$)", "$p$", std::to_string(API().MyUser->MaxPhysical())));
    OnUpdatePhysicalRecovery();
    if (ItemBox) ItemBox->CheckSetAutoAddValue();
}

void AddPhysicalViewMainPanel::OnUpdateUserMoney() const {
    if (TextCur) TextCur->SetText(Lan::Marked("拥有魔能：$p$", "$p$", std::to_string(API().MyUser->CurPhysical)));
}

int AddPhysicalViewMainPanel::RecoveryInterval(int seconds, float rate) {
    if (rate <= 0) return seconds;
    return platform::ToInt(std::ceil(static_cast<float>(seconds) / (1.0f + rate)));
}

std::string AddPhysicalViewMainPanel::RecoveryRateText(float rate) {
    if (rate <= 0) return {};
    const int percent = platform::ToInt((rate + 0.00005f) * 100);
    return Lan::Marked("魔能恢复+$r$%", "$r$", std::to_string(percent));
}

void AddPhysicalViewMainPanel::OnUpdatePhysicalRecovery() const {
    auto rule = Tables().GetParameter<std::vector<int>>("魔能_时间恢复体力").value_or(std::vector<int>());
    if (rule.size() < 2) rule = {kDefaultStepSeconds, kDefaultStepStamina};
    const float rate = API().MyUser->PhysicalRecoveryRate;
    if (TextRecovery) {
        TextRecovery->SetText(
            Lan::Marked("每$t$恢复$c$", {{"$t$", SecToString(RecoveryInterval(rule[0], rate))}, {"$c$", rule[1]}}));
    }
    if (TextRecoveryRate) TextRecoveryRate->SetText(RecoveryRateText(rate));
}

std::string AddPhysicalViewMainPanel::SecToString(int seconds) {
    std::string text;
    const int hours = seconds / 3600;
    const int minutes = seconds / 60 - hours * 60;
    if (seconds >= 3600) text += std::to_string(hours) + Lan::Translated("小时");
    if (minutes > 0) text += std::to_string(minutes) + Lan::Translated("分钟");
    if (seconds % 60 >= 1) text += std::to_string(seconds % 60) + Lan::Translated("秒钟");
    return text;
}

void AddPhysicalViewMainPanel::GetSelectItemAndCount(int& itemId, int& count) const {
    itemId = 0;
    count = 0;
    if (ItemBox) ItemBox->GetSelectItemAndCount(Slider, itemId, count);
}

void AddPhysicalViewMainPanel::OnSliderValueChange(float) const { OnRefreshSelCount(); }

void AddPhysicalViewMainPanel::OnSelItemChange() const {
    const int stock = ItemBox ? ItemBox->SelectedStock() : 0;
    if (Slider) {
        const auto most = static_cast<float>(stock);
        Slider->SetSliderMinMax(stock >= 1 ? 1 : most, most);
    }
    OnRefreshSelCount();
}

void AddPhysicalViewMainPanel::OnRefreshSelCount() const {
    int id = 0;
    int stock = 0;
    if (ItemBox) ItemBox->GetCurSelItemID(id, stock);
    const int count = std::min(stock, Slider ? platform::ToInt(Slider->Value()) : 0);
    const int shown = ItemBox ? std::max(count, 0) * ItemBox->GetAddPhysical(id) : 0;
    if (TextBuyCount)
        TextBuyCount->SetText(Lan::Marked("增加魔能：$p$", "$p$", kAmountColour + std::to_string(shown) + kColourEnd));
}

// ---- The screen

void AddPhysicalView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(MainPanel);
    HANDLERS(Uix_Buy, Uix_OnCloseThisView);
}

void AddPhysicalView::OnParams(const ViewParams&) {
    API().NotifyMgr->Reg(NotifyKeys::OnUpdateUserMoney, {this, &AddPhysicalView::OnUpdateUserMoney});
    API().NotifyMgr->Reg(NotifyKeys::OnUpdateUserAttr, {this, &AddPhysicalView::OnUpdateUserAttr});
    if (MainPanel) MainPanel->OnInitData();
}

void AddPhysicalView::OnHideParams(const ViewParams&) {
    API().NotifyMgr->UnReg(NotifyKeys::OnUpdateUserMoney, {this, &AddPhysicalView::OnUpdateUserMoney});
    API().NotifyMgr->UnReg(NotifyKeys::OnUpdateUserAttr, {this, &AddPhysicalView::OnUpdateUserAttr});
}

void AddPhysicalView::OnUpdateUserMoney(const NotifyParams&) {
    if (MainPanel) MainPanel->OnUpdateUserMoney();
}

void AddPhysicalView::OnUpdateUserAttr(const NotifyParams&) {
    if (MainPanel) MainPanel->OnUpdatePhysicalRecovery();
}

void AddPhysicalView::Uix_Buy() {
    int item = 0;
    int count = 0;
    if (MainPanel) MainPanel->GetSelectItemAndCount(item, count);
    if (item == 0 || count <= 0) return;
    API().StartRoutine(API().MyUser->OnAddPhysicalByItem(item, count));
    Uix_OnCloseThisView();
}

}  // namespace QZ::Game
