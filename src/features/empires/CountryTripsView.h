// The dimension trip: the map of the trip's stops (table "countrytrip") with the route rescued so far, the lines to the
// stops that may follow, the three events on the last leg and the cooldown between two trips; and its dialog, which
// prepares a trip, shows an event to fight or skip, and rescues a stop with an aid helper. Both only read the trip
// record of the player model and redraw when it is replaced ("OnRefrashTripLineShow"); the server decides the rest.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/behaviours/QZVelk.h"
#include "platform/routines/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "player/records/UserCountryTripsData.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class NotifyParams;
class QZAwardItem;
struct DropResult;

// What the trip dialog opens with: 0 prepares, 2 rescues the current stop, 3 shows `TEData`.
struct TripsTipParams {
    int PanelType = 0;
    TripEventData TEData;
};

// The rules of the trip that the map and the dialog share.
namespace Trips {
inline constexpr int kEventsDue = 0;
inline constexpr int kToRescue = 1;
inline constexpr int kRescued = 2;

const UserCountryTripsData* Record();
// A trip under way: its current stop is named.
bool Underway();
// The current stop's row key, 0 without a trip under way.
int CurrentStop();
int StartStop();
// "1.2W" from 10 000 up.
std::string MakePowerShow(int power);
// HH:MM:SS; a negative count is 0.
std::string TimeText(int seconds);
// The cooldown's seconds left, 0 once it is over.
int CooldownLeft();
// The price of buying off `seconds` of cooldown as the box shows it, in its currency; empty without a price.
std::string CooldownPrice(int seconds);
// The success chance shown, in whole percent up to 100: the stop's with the helper's added.
int ChancePercent(float probability, int helperId);
// Whether a rescue may be sent under the day's cap: an unreadable day counts as none today.
bool UnderDailyCap();
// The player's head sprite.
std::string HeadSprite();
}  // namespace Trips

// ---- The map

// One stop: its icon, or the player's head where the player stands; it bobs while a new trip may begin.
class TripIconUI : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void SetTripShow(int rowkey);
    void RefrashShow();
    void Uix_OnClickTripIconBtn();

    Ref<Image> IconTrip;
    Ref<SceneObject> ObjHaveSaveFlag;
    Ref<SceneObject> ObjHeadBg;
    Ref<SceneObject> RTFMove;
    Ref<Text> TextName;
    float mMoveSpeed = 5;
    float mMaxValue = 15;
    float mMinValue = -15;
    float mIconMoveR = 0.1f;
    int mCountryTripId = 0;
    bool mIsPlay = false;

protected:
    void OnUpdate() override;

private:
    void Show(int rowkey, bool place);
    void RefrashIconShow(bool saved);
    bool JudgeIsNextTrip() const;
    Routine TrySelectSaveTrip(std::string skey);
};

// One leg of the route, or a way on from the stop just rescued: green where it is travelled.
class TripLineUI : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void SetLine(Vec2 st, Vec2 ed, int from, int to);
    bool IsGreen() const { return mGreen; }

    Ref<Image> LineSpriteGreen;
    Ref<Image> LineSpriteYellow;
    std::shared_ptr<platform::Material> LineMaterial;
    int FromCountryID = 0;
    int ToCountryID = 0;
    Vec2 StPos{0};
    Vec2 EdPos{0};

private:
    bool mGreen = false;
};

class CountryTripLineConUI : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void RefrashTripLine(const std::vector<int>& route);
    void Clear();
    const std::vector<Ref<TripLineUI>>& ShownLines() const { return mShowList; }

    Ref<SceneObject> LineRoot;
    Ref<TripLineUI> LineTemplate;

private:
    // The ways on from the stop just rescued, to each of its successors.
    void SetSpecialLine(int current);
    void Draw(int from, int to);
    std::vector<Ref<TripLineUI>> mShowList;
    std::vector<Ref<TripLineUI>> mHideList;
};

// One event on the last leg: its sign, or the player's head where the player has got to.
class TripEventUI : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void SetEventShow(const std::optional<TripEventData>& event, bool showhead);
    void Uix_OnClickCompleteEvent();
    const std::optional<TripEventData>& Event() const { return mTripEventData; }
    bool ShowsHead() const { return ObjHead && ObjHead->IsActive(); }

    Ref<Image> EventIcon;
    Ref<Image> HeadIcon;
    Ref<SceneObject> ObjHead;

private:
    Routine TryReGetEvent();
    std::optional<TripEventData> mTripEventData;
};

class CountryTripEventConUI : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void RefrashEventShow(const std::vector<int>& route);
    void Clear();
    const std::vector<Ref<TripEventUI>>& ShownEvents() const { return mShowList; }

    Ref<SceneObject> EventRoot;
    Ref<TripEventUI> EventTemplate;

private:
    void Place(const std::optional<TripEventData>& event, bool head, Vec2 from, Vec2 to, int j);
    std::vector<Ref<TripEventUI>> mShowList;
    std::vector<Ref<TripEventUI>> mHideList;
};

class CountryTripMainPanelUI : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void InitMainPanel();
    void RefrashMianPanel();
    void RefrashTripPoints();
    void SetResetCDShow();
    void OpenBuyTime();
    void Uix_OnClickTripBtn();
    void Uix_OnClickSpeedUp();
    const std::vector<Ref<TripIconUI>>& Icons() const { return mTripIconList; }
    bool CountingDown() const { return mUseUpdate; }
    // The stop's place on the map, (0, 0) when its cell is not two whole numbers.
    static Vec2 GetCountryTripPos(int rowkey);

    Ref<SceneObject> CountryIconRoot;
    Ref<TripIconUI> TripIcon;
    Ref<Text> TextTripPoints;
    Ref<CountryTripLineConUI> LineCon;
    Ref<CountryTripEventConUI> EventCon;
    Ref<SceneObject> ObjResetCD;
    Ref<Text> TripDescTime;
    Ref<Text> TextTripTimes;
    Ref<Text> TextAddPoints;

protected:
    void OnUpdate() override;

private:
    void ShowCounts();
    void ShowRoute();
    bool mUseUpdate = false;
    int mDescSec = 0;
    float mTime = 0;
    std::vector<Ref<TripIconUI>> mTripIconList;
};

class CountryTripsView : public BaseView {
public:
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::HideTopAndBottom; }
    bool CtrlMainUIBarBottomBtn() const override { return false; }
    void Declare(Fields& fields) override;
    void Uix_OnClickRuleTipBtn();
    void Uix_OnCloseThisView() override;
    void Uix_OnClickOpenPotencyView();

    Ref<CountryTripMainPanelUI> MainPanel;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void OnUpdateUserMoney(const NotifyParams&);
    void OnRefrashTripLineShow(const NotifyParams&);
    Routine TryGetCountryTripData();
    bool mListening = false;
};

// ---- The dialog

class HelperBarUI : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void SetHelperBarShow(int helper);

    Ref<Image> ImgIcon;
    Ref<Text> TextName;
    Ref<Text> TextPower;
};

class HelperHeadUI : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void SetHelperHeadShow(int helper, bool first);
    void Uix_OnClickHead();
    int HelperID() const { return mHelperID; }

    Ref<Image> ImgHeadIcon;
    Ref<Image> ImgHeadBg;
    Ref<Toggle> ToggleHead;
    platform::Handler<int> BindClick;

private:
    int mHelperID = 0;
};

class CountryTripSaveEventPanel : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void SetSaveEventPanel(const TripsTipParams& params);
    void SetHelperShow();
    void ClickHelperItem(int helper);
    void Uix_OnClickSaveBtn();
    void Uix_OnClickCompleteEvent();
    void Uix_OnClickSkipTripEvent();
    int SelectedHelper() const { return mSelectHelperID; }

    Ref<Text> TextTitle;
    Ref<Text> TextDes;
    Ref<Text> TextSuccessPercent;
    Ref<SceneObject> RTFAwardRoot;
    Ref<QZAwardItem> AwardTemplate;
    Ref<SceneObject> ObjHelperBox;
    Ref<SceneObject> RTFHelperRoot;
    Ref<HelperHeadUI> HelperTemplate;
    Ref<Text> TextName;
    Ref<Text> TextPower;
    Ref<SceneObject> ObjBtnSave;
    Ref<SceneObject> ObjBtnChallange;
    Ref<SceneObject> ObjBtnCancle;

private:
    void SetEventPanel();
    void SetSavePanel();
    void ShowAwards(const std::vector<DropResult>& awards);
    void ShowHelper(int helper);
    Routine TrySaveCountry(int selecthelper);
    Routine TrySkipTripEvent(TripEventData event);
    std::optional<TripEventData> mTeData;
    int mSelectHelperID = 0;
};

class CountryTripReadyPanel : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void SetReadyPanelShow(int type);
    void Uix_OnClickStartBtn();
    int PanelType() const { return mPanelType; }

    Ref<Text> TextTitle;
    Ref<Text> TextNick;
    Ref<Text> TextPower;
    Ref<Image> ImgHead;
    Ref<SceneObject> ObjTipDes;
    Ref<SceneObject> ObjStartBox;
    Ref<SceneObject> TFHelperRoot;
    Ref<HelperBarUI> HelperTemplate;
    Ref<Text> BtnText;
    // The sibling that the start button goes on to; the dialog gives it.
    Ref<CountryTripSaveEventPanel> SaveEventPanel;

private:
    Routine TryReadyStartTrip();
    int mPanelType = 0;
    std::vector<Ref<HelperBarUI>> mShowList;
    std::vector<Ref<HelperBarUI>> mHideList;
};

class CountryTripsTipView : public BaseView {
public:
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }
    bool CtrlMainUIBarBottomBtn() const override { return false; }
    void Declare(Fields& fields) override;
    void Uix_OnCloseThisView() override;

    Ref<CountryTripReadyPanel> ReadyPanel;
    Ref<CountryTripSaveEventPanel> SaveEventPanel;

private:
    void OnParams(const ViewParams& vp) override;
};

}  // namespace QZ::Game
