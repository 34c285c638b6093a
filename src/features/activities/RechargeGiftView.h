// The gifts of the accumulated points: a row for each tier, claimed once the player's total reaches it, some hidden
// until the total reaches a showing threshold, some with a time limit counted from the record's creation.
#pragma once

#include <optional>
#include <string>

#include "foundation/events/NotifyParams.h"
#include "platform/routines/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "player/records/RewardRecords.h"
#include "tables/parameters/RecordParameters.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

// One tier of the parameter "累计充值奖励"; an absent one gives 0 and empty texts.
struct RecCellData {
    std::optional<RechargeAwardVO> Rec;

    int GiftKey() const { return Rec ? Rec->GiftKey : 0; }
    int NeedRec() const { return Rec ? Rec->TolRec : 0; }
    int ShowTolRec() const { return Rec ? Rec->ShowTolRec : 0; }
    int LimitHour() const { return Rec ? Rec->LimitHour : 0; }
    std::string ItemGroupSys() const { return Rec ? Rec->ItemGroupSys : ""; }
    std::string ShowItemGroupSys() const { return Rec ? Rec->ShowItemGroupSys : ""; }
    std::string BackGround() const { return Rec ? Rec->BackGround : ""; }
    std::string Icon() const { return Rec ? Rec->IconName : ""; }
};

// "HH:MM:SS", each at least two digits: 360000 seconds are "100:00:00".
std::string FormatGiftCountdown(int seconds);
// The tiers that the list shows for this total, in the parameter's order.
std::vector<RechargeAwardVO> ShownGiftTiers(const std::vector<RechargeAwardVO>& tiers, int total);
// The row that the list snaps to: the first not claimed, or the third from the end when that comes first.
int GiftSnapRow(const std::vector<RechargeAwardVO>& shown, const UserRechargeGift& gift);

class RechargeGiftViewRecCell : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void SetData(const RecCellData& data);
    // The claimed state, the button and the time left, from the player's record.
    void SetState(const UserRechargeGift& gift);
    void Uix_GetGift();

    Ref<Image> ImgBK, ImgFornt, ImgBtn;
    Ref<SceneObject> RTFItemList;
    Ref<Button> BtnOK;
    Ref<Text> TextBtn, TextGetState, LabelTime, TextTime, TextNeedRec, TextCurRec;

    float LeftSec = -1;
    int mLeftSec = -1;
    bool HasLeftSec = false;
    RecCellData mData;

protected:
    void OnUpdate() override;

private:
    Routine LoadPictures();
    Routine Claim();
};

class RechargeGiftViewMainPanel : public QZVelk {
public:
    void Declare(Fields& fields) override;
    Routine BuildList();
    void RefreshRows();

    Ref<RechargeGiftViewRecCell> PrefabCell;
    Ref<ScrollView> Scroll;
    Ref<SceneObject> RTFList;

private:
    Routine SnapTo(Ref<SceneObject> row);
};

class RechargeGiftView : public BaseView {
public:
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::HideTopAndBottom; }
    void Declare(Fields& fields) override;
    void Uix_OnClickReturnBtn();
    void Uix_OnCloseThisView() override { Uix_OnClickReturnBtn(); }
    void Uix_OnClickRuleTipBtn();

    Ref<RechargeGiftViewMainPanel> MainPanel;
    Ref<Text> TextDiamond;
    int curEnterType = 1;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void OnUpdateUserMoney(const NotifyParams&);
    void OnTolRecUpdate(const NotifyParams&);
};

}  // namespace QZ::Game
