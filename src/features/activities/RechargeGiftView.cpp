/*
 * Lists the gifts of the accumulated points and claims them. On opening, the view registers for
 * two notices and starts BuildList, which filters the tiers, reuses or creates rows, fills them
 * and scrolls to the one that matters most. The rows paint themselves from the player's record in
 * MyUser. After a successful claim the row sends OnTolRecUpdate, which the view answers by
 * repainting the state of the rows without rebuilding them. Routines that go on to touch their
 * object after a wait hold a Ref to it and test that first.
 */
#include "features/activities/RechargeGiftView.h"

#include <fmt/format.h>

#include "app/GlobalAPI.h"
#include "app/language/TranslateManager.h"
#include "app/resources/LoadManager.h"
#include "app/resources/QZImageSpriteMonitor.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Layout.h"
#include "player/ActivityManager.h"
#include "player/CommonAwardParams.h"
#include "player/MyUserData.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "ui/cells/QZAwardItem.h"
#include "ui/messages/RuleTipsView.h"
#include "ui/params/ActivityParams.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(RechargeGiftViewRecCell);
REGISTER_COMPONENT(RechargeGiftViewMainPanel);
REGISTER_COMPONENT(RechargeGiftView);

namespace {

using Color = platform::Color;
constexpr char kHalfBody[] = "imgs/halfbody/";
// A row without its picture yet is all but transparent.
constexpr Color kNoPicture = Color::FromBytes(255, 255, 255, 1);
// Where the snapped row stands below the top of the list.
constexpr float kSnapOffset = 300;

// Gives a copy, and an empty record when the player has none, so callers need no null test. The
// copy doesn't follow later claims: fetch it again after a wait.
UserRechargeGift Gift() { return API().MyUser->URecGift.value_or(UserRechargeGift{}); }

// A missing parameter gives no tiers, and so a list without rows.
std::vector<RechargeAwardVO> Tiers() {
    return Tables()
        .GetParameter<SqlTabParameterDataTypeRechargeAward::Value>("累计充值奖励")
        .value_or(SqlTabParameterDataTypeRechargeAward::Value{});
}

// Looks the rows up in the scene on each call, so no separate list has to be kept in step.
// Children without the row component are passed over: an index into the result counts rows, not
// children.
std::vector<Ref<RechargeGiftViewRecCell>> RowsUnder(const Ref<SceneObject>& root) {
    std::vector<Ref<RechargeGiftViewRecCell>> rows;
    if (!root) return rows;
    for (const Ref<SceneObject>& child : root->Children())
        if (const auto row = child->Get<RechargeGiftViewRecCell>()) rows.push_back(row);
    return rows;
}

}  // namespace

// Hours are not wrapped into days, while minutes and seconds are reduced modulo 60. 3725 seconds
// give 1, then 62 % 60 = 2, then 5: "01:02:05".
std::string FormatGiftCountdown(int seconds) {
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

// A threshold of 0 or less means that the tier is shown at any total. With thresholds 0, 100 and
// 500 and a total of 100, the first two are kept.
std::vector<RechargeAwardVO> ShownGiftTiers(const std::vector<RechargeAwardVO>& tiers, int total) {
    std::vector<RechargeAwardVO> shown;
    for (const RechargeAwardVO& tier : tiers)
        if (tier.ShowTolRec <= 0 || total >= tier.ShowTolRec) shown.push_back(tier);
    return shown;
}

// Stopping at count - 3 keeps the last three rows in view together. With 8 tiers and the first two
// claimed the result is 2; with the first seven claimed it is still 5. Lists of one to three rows
// give 0, and only an empty list gives -1.
int GiftSnapRow(const std::vector<RechargeAwardVO>& shown, const UserRechargeGift& gift) {
    const int count = static_cast<int>(shown.size());
    for (int j = 0; j < count; ++j)
        if (!gift.IfHasGetGift(shown[j].GiftKey) || j >= count - 3) return j;
    return -1;
}

// ---- A tier

void RechargeGiftViewRecCell::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ImgBK, ImgFornt, RTFItemList, BtnOK, ImgBtn, TextBtn, TextGetState, LabelTime, TextTime, TextNeedRec,
           TextCurRec);
    HANDLERS(Uix_GetGift);
}

void RechargeGiftViewRecCell::SetData(const RecCellData& data) {
    // Must be stored first: SetState and LoadPictures below both read mData.
    mData = data;
    if (LabelTime) LabelTime->SetText(data.LimitHour() >= 1 ? Lan::Translated("剩余时间") : "");
    if (TextTime) TextTime->SetText("");
    Lan::Show(TextNeedRec, "累计积分");
    SetState(Gift());
    // A tier may name a separate group for display; the icons come from its ordinary group only
    // when that name is empty.
    const std::string group = data.ShowItemGroupSys().empty() ? data.ItemGroupSys() : data.ShowItemGroupSys();
    const auto& entries = ItemGroupStaticInfo::Get(QZBase::StringEx::ToInt(group)).ItemList;
    std::vector<Ref<QZAwardItem>> cells;
    if (RTFItemList)
        for (const Ref<SceneObject>& child : RTFItemList->Children())
            if (const auto cell = child->Get<QZAwardItem>()) cells.push_back(cell);
    // Cells already under the row are reused and only missing ones are created. The push happens
    // even if creation gives null, so cells[i] is always in range. A row that goes from four
    // entries to two has its last two cells hidden by the loop after this one.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i == cells.size()) cells.push_back(API().LoadMgr->Instantiate<QZAwardItem>(RTFItemList));
        if (!cells[i]) continue;
        cells[i]->SetDataDropResult(
            {.Kind = static_cast<DropKind>(entries[i].Kind), .ID = entries[i].ID, .Count = entries[i].Count});
        cells[i]->Object().SetActive(true);
    }
    for (std::size_t i = entries.size(); i < cells.size(); ++i)
        if (cells[i]) cells[i]->Object().SetActive(false);
    // Only a row without a sprite is faded; a reused row keeps its former picture until the new
    // one arrives.
    if (ImgBK && !ImgBK->GetSprite()) ImgBK->SetColor(kNoPicture);
    StartRoutine(LoadPictures());
    Object().SetActive(true);
}

// Runs when a row is filled and again after claims, so it must undo what an earlier call set, not
// only add to it. It relies on mData from SetData.
void RechargeGiftViewRecCell::SetState(const UserRechargeGift& gift) {
    if (TextCurRec) TextCurRec->SetText(fmt::format("<color=#45f01a>{}</color>/{}", gift.TotalRec, mData.NeedRec()));
    const bool claimed = gift.IfHasGetGift(mData.GiftKey());
    const bool claimable = gift.JudgeIsCanGetAward(mData.GiftKey(), mData.NeedRec());
    if (claimed) {
        Lan::Show(TextGetState, "已领取");
    } else if (TextGetState) {
        TextGetState->SetText("");
    }
    if (BtnOK) {
        BtnOK->Object().SetActive(claimable);
        // Claim switches the button off while it waits, so a repaint of a claimable row has to
        // switch it on again.
        if (claimable) BtnOK->SetInteractable(true);
    }
    if (claimable) Lan::Show(TextBtn, "领 取");
    // No time limit: clearing HasLeftSec makes OnUpdate return at once for this row.
    if (mData.LimitHour() <= 0) {
        LeftSec = -1;
        mLeftSec = -1;
        HasLeftSec = false;
        if (TextTime) TextTime->SetText("");
        return;
    }
    const auto created = QZBase::DateTime::Parse(gift.CreateTime);
    if (!created) return;
    // The limit runs from the record's creation, by server time. Created at 10:00 with LimitHour
    // 24, it has 1800 seconds left at 09:30 the next day. Rounding down means that the display
    // doesn't promise more than remains.
    const auto end = *created + std::chrono::hours(mData.LimitHour());
    LeftSec = static_cast<float>(std::chrono::floor<std::chrono::seconds>(end - API().GetSvrTime()).count());
    // OnUpdate clamps its value to 0 or more, so -1 can't match and the next update is sure to
    // write the text.
    mLeftSec = -1;
    HasLeftSec = true;
    if (LeftSec <= 0 && !claimed) {
        if (LabelTime) LabelTime->SetText("");
        if (TextTime) TextTime->SetText("");
    }
}

// The text changes only when its whole second does.
void RechargeGiftViewRecCell::OnUpdate() {
    if (!HasLeftSec) return;
    LeftSec -= platform::Time::Delta();
    // The fraction is cut off: 90.4 seconds show as "00:01:30". Below one second the label and the
    // text are emptied once, after which the unchanged 0 ends each further call early.
    const int left = std::max(0, static_cast<int>(LeftSec));
    if (left == mLeftSec) return;
    mLeftSec = left;
    if (left < 1) {
        if (LabelTime) LabelTime->SetText("");
        if (TextTime) TextTime->SetText("");
        return;
    }
    if (TextTime) TextTime->SetText(FormatGiftCountdown(left));
}

Routine RechargeGiftViewRecCell::LoadPictures() {
    const Ref<RechargeGiftViewRecCell> self = this;
    // Both names are copied before the first wait, because SetData may give the row another tier
    // while the picture is loading.
    const std::string background = mData.BackGround();
    const std::string icon = mData.Icon();
    std::shared_ptr<Sprite> picture;
    co_await LoadManager::AsyncLoadHalfBody(kHalfBody + background,
                                            [&picture](std::shared_ptr<Sprite> got) { picture = got; });
    if (!self || !ImgBK) co_return;
    ImageEx::SetHalfBodySprite(ImgBK, picture);
    if (picture) {
        // Full white undoes the near transparency that the row had while it was without a picture.
        ImgBK->SetColor(Color(1, 1, 1, 1));
        ImgBK->SetNativeSize();
    } else {
        ImgBK->SetColor(kNoPicture);
    }
    if (icon.empty() || !ImgFornt) co_return;
    std::shared_ptr<Sprite> fore;
    co_await LoadManager::AsyncLoadHalfBody(kHalfBody + icon, [&fore](std::shared_ptr<Sprite> got) { fore = got; });
    // Tested anew, since the row may have gone during this second wait too.
    if (!self || !ImgFornt) co_return;
    ImageEx::SetHalfBodySprite(ImgFornt, fore);
    if (fore) ImgFornt->SetNativeSize();
}

void RechargeGiftViewRecCell::Uix_GetGift() {
    if (!mData.Rec) return;
    API().StartRoutine(Claim());
}

// Runs on the application object; the screen may have gone when the reply comes.
Routine RechargeGiftViewRecCell::Claim() {
    const Ref<RechargeGiftViewRecCell> self = this;
    // Checks the current record rather than the button's look, so a total that is too low ends
    // here with nothing sent.
    if (Gift().TotalRec < mData.NeedRec()) co_return;
    // Off during the request so that a second press can't send another. After a success it isn't
    // restored here; the repaint set off by OnTolRecUpdate decides how the button looks.
    if (BtnOK) BtnOK->SetInteractable(false);
    bool success = false;
    std::optional<AwardResultData> awards;
    co_await API().MyUser->OnGetRechargeAward(mData.GiftKey(), [&](bool ok, const std::optional<AwardResultData>& got) {
        success = ok;
        awards = got;
    });
    if (!success) {
        // The request has told why; the button is given back.
        if (self && BtnOK) BtnOK->SetInteractable(true);
        co_return;
    }
    // From here on only application services are used, not the row, so the awards are shown even
    // if the screen has closed.
    API().ActivityMgr->UpdateActivityRedSpot(static_cast<int>(ActivityId::RechargeScore));
    API().NotifyMgr->Notify(NotifyKeys::OnTolRecUpdate);
    if (awards)
        API().ViewMgr->Open(ViewList::CommonGetAwardView,
                            ViewParams::NotCloseOher(CommonAwardParams{.Awards = awards}));
}

// ---- The list

void RechargeGiftViewMainPanel::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(PrefabCell, Scroll, RTFList);
}

Routine RechargeGiftViewMainPanel::BuildList() {
    const Ref<RechargeGiftViewMainPanel> self = this;
    // One copy of the record serves both the filter and the snap row, so the two rest on the same
    // total and claims.
    const UserRechargeGift gift = Gift();
    const std::vector<RechargeAwardVO> shown = ShownGiftTiers(Tiers(), gift.TotalRec);
    std::vector<Ref<RechargeGiftViewRecCell>> rows = RowsUnder(RTFList);
    const int snap = GiftSnapRow(shown, gift);
    Ref<SceneObject> target;
    for (std::size_t j = 0; j < shown.size(); ++j) {
        // Each pass adds at most one row, so j never runs past the end. With three rows and five
        // tiers, passes 3 and 4 create one each. Rows left over from a longer list are hidden
        // below and can be reused.
        if (j == rows.size()) {
            rows.push_back(API().LoadMgr->Instantiate<RechargeGiftViewRecCell>(RTFList, PrefabCell));
            if (rows.back()) rows.back()->Object().SetLocalPosition({0, 0, 0});
        }
        const auto& row = rows[j];
        if (!row) continue;
        row->SetData(RecCellData{shown[j]});
        row->Object().SetName(fmt::format("Cell{}", j));
        if (static_cast<int>(j) == snap) target = &row->Object();
    }
    for (std::size_t j = shown.size(); j < rows.size(); ++j)
        if (rows[j]) rows[j]->Object().SetActive(false);
    if (target) co_await SnapTo(target);
}

// Once the layout has placed the rows: the content moves so that the row stands a little below the list's top.
Routine RechargeGiftViewMainPanel::SnapTo(Ref<SceneObject> row) {
    const Ref<RechargeGiftViewMainPanel> self = this;
    co_await EndOfFrame{};
    if (!self || !row || !Scroll || !Scroll->Content) co_return;
    // Forces the layout now, so that the positions read below already include the rows just filled
    // or created.
    platform::Layout::RebuildNow(*Scroll->Content);
    const SceneObject& view = Scroll->Object();
    // Both points are taken into the list's own space, so their difference is the row's offset
    // within the content, however far it is scrolled. With the content at y 0 and the row at y
    // -500, the new y is 500 - 300 = 200.
    const Vec3 content = view.ToLocal(Scroll->Content->Position());
    const Vec3 place = view.ToLocal(row->Position());
    // Ends any scrolling still under way, which would otherwise carry the content off the position
    // set next.
    Scroll->StopMovement();
    Scroll->Content->SetAnchoredPosition(Vec2(content - place) - Vec2(0, kSnapOffset));
}

// Repaints state only. Which tiers have a row, and in what order, is settled in BuildList.
void RechargeGiftViewMainPanel::RefreshRows() {
    const UserRechargeGift gift = Gift();
    for (const auto& row : RowsUnder(RTFList))
        if (row) row->SetState(gift);
}

// ---- The screen

void RechargeGiftView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(MainPanel, TextDiamond);
    HANDLERS(Uix_OnClickReturnBtn, Uix_OnCloseThisView, Uix_OnClickRuleTipBtn);
}

void RechargeGiftView::OnParams(const ViewParams& vp) {
    // Both registrations are undone in OnHideParams with the same key and method; a notice added
    // here needs its counterpart there.
    API().NotifyMgr->Reg(NotifyKeys::OnUpdateUserMoney, {this, &RechargeGiftView::OnUpdateUserMoney});
    API().NotifyMgr->Reg(NotifyKeys::OnTolRecUpdate, {this, &RechargeGiftView::OnTolRecUpdate});
    // Without data, or with type 0, the former value stays, which is 1 at first. It decides where
    // the return button leads.
    if (const auto* enter = vp.GetData<ActivityEnterType>(); enter && enter->type != 0) curEnterType = enter->type;
    // Called directly so that the diamonds are shown at once, not only after the first change of
    // money.
    OnUpdateUserMoney({});
    if (MainPanel) API().StartRoutine(MainPanel->BuildList());
}

void RechargeGiftView::OnHideParams(const ViewParams&) {
    API().NotifyMgr->UnReg(NotifyKeys::OnUpdateUserMoney, {this, &RechargeGiftView::OnUpdateUserMoney});
    API().NotifyMgr->UnReg(NotifyKeys::OnTolRecUpdate, {this, &RechargeGiftView::OnTolRecUpdate});
}

void RechargeGiftView::OnUpdateUserMoney(const NotifyParams&) {
    if (TextDiamond) TextDiamond->SetText(std::to_string(API().MyUser->CurDiamond));
}

void RechargeGiftView::OnTolRecUpdate(const NotifyParams&) {
    if (MainPanel) MainPanel->RefreshRows();
}

void RechargeGiftView::Uix_OnClickReturnBtn() {
    // Entry type 1 goes back to the main view and any other value to the shop. Closing the screen
    // takes the same path.
    API().ViewMgr->Open(curEnterType == 1 ? ViewList::MainView : ViewList::ShopView, ViewParams::CloseOther());
}

void RechargeGiftView::Uix_OnClickRuleTipBtn() {
    API().ViewMgr->Open(ViewList::RuleTipsView,
                        ViewParams::NotCloseOher(RuleTipParams{
                            .TitleStr = "积分说明", .RuleStr = API().TranslateMgr->GetTabDesByPartSkey("积分说明")}));
}

}  // namespace QZ::Game
