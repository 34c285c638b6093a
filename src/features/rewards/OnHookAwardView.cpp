#include "features/rewards/OnHookAwardView.h"

#include <algorithm>
#include <memory>

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "platform/scene/Fields.h"
#include "platform/ui/LayoutGroup.h"
#include "player/MyUserData.h"
#include "tables/store/GameTableManager.h"
#include "ui/cells/QZAwardItem.h"
#include "ui/text/Lan.h"

namespace QZ::Game {

REGISTER_COMPONENT(OnHookAwardView);

std::string OnHookAwardView::IdleTimeText(std::string_view start, QZBase::DateTime now) {
    const auto began = QZBase::DateTime::Parse(start);
    if (start.empty() || !began) return "";
    const auto minutes = std::chrono::floor<std::chrono::minutes>(now - *began).count();
    if (minutes <= 0) return "";
    const int hours = Tables().GetParameter<int>("躺赢作战_循环掉落时长上限");
    const int capHours = hours < 1 ? kDefaultCapHours : hours;
    // Past the cap the label names the configured hours.
    if (minutes > 60LL * capHours) return Lan::Format("{0}时（已至最高）", capHours);
    if (minutes < 60) return Lan::Format("{0}分", minutes);
    return Lan::Format("{0}时{1}分", minutes / 60, minutes % 60);
}

void OnHookAwardView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(RTFList, TextTime, RTFPanel);
}

void OnHookAwardView::OnParams(const ViewParams& vp) {
    const auto* params = vp.GetData<OnHookAwardViewParams>();
    if (!params) return;
    mOStime = params->OStime;
    Clear();
    if (API().MyUser->OnHookStartTime.empty()) {
        mFetch = API().StartRoutine(TryGetOnHookST());
    } else {
        SetTimeShow();
    }
    OnShowItems(params->AwrdResult);
    FitPanel();
}

void OnHookAwardView::FitPanel() {
    const auto* grid = RTFList ? RTFList->Peek<platform::GridLayout>() : nullptr;
    if (!grid || !RTFPanel) return;
    const int cells = RTFList->ChildCount();
    const Ref<SceneObject> room = RTFList->Parent();
    const float rows = FittedBox::RowsHeight(*grid, std::max(1, cells));
    // Its top stays where the template puts it, under where the gains set out; it reaches down no further than the
    // screen's foot, and the rows that do not fit scroll.
    mPanel.Fit(RTFPanel, room, 0);
    mPanel.Fit(RTFPanel, room, std::min(rows, mPanel.MostContent(FittedBox::kFoot - Object().Size().y / 2)));
}

void OnHookAwardView::OnHideParams(const ViewParams&) { mFetch.Stop(); }

void OnHookAwardView::Clear() const {
    if (RTFList) RTFList->DestroyChildren();
}

void OnHookAwardView::SetTimeShow() const {
    if (TextTime) TextTime->SetText(IdleTimeText(mOStime, API().GetSvrTime()));
}

Routine OnHookAwardView::TryGetOnHookST() {
    const Ref<OnHookAwardView> self = this;
    co_await API().MyUser->OnGetOnHookStartTime();
    if (self) SetTimeShow();
}

void OnHookAwardView::OnShowItems(const std::optional<AwardResultData>& ard) const {
    if (!ard || !RTFList) return;
    const auto add = [this](const char* name, const std::function<void(QZAwardItem&)>& show) {
        if (const auto cell = API().LoadMgr->Instantiate<QZAwardItem>(RTFList)) {
            cell->Object().SetName(name);
            show(*cell);
            cell->Object().SetActive(true);
        }
    };
    if (ard->Gold > 0)
        add("gold",
            [&](QZAwardItem& cell) { cell.SetDataDropResult({DropKind::Item, SpecialItem::GoldID(), ard->Gold}); });
    if (ard->Exp > 0)
        add("exp",
            [&](QZAwardItem& cell) { cell.SetDataDropResult({DropKind::Item, SpecialItem::ExpID(), ard->Exp}); });
    ard->ForAllBagItem([&](const BagItem& item) {
        add("Item", [&](QZAwardItem& cell) {
            cell.OnInitItemData(std::make_shared<QZItemData>(QZItemData::kInNoBag, std::make_shared<BagItem>(item)));
        });
    });
    ard->ForAllEquipItem([&](const EquipItem& piece) {
        add("Equip", [&](QZAwardItem& cell) {
            cell.OnInitItemData(std::make_shared<QZItemData>(QZItemData::kInNoBag, std::make_shared<EquipItem>(piece)));
        });
    });
    ard->ForAllPetItem([&](const PetItem& pet) {
        add("Pet", [&](QZAwardItem& cell) {
            cell.OnInitItemData(std::make_shared<QZItemData>(QZItemData::kInNoBag, std::make_shared<PetItem>(pet)));
        });
    });
}

}  // namespace QZ::Game
