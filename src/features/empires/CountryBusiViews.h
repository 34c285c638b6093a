// The screens of trade runs: the trade screen of an empire with a card for each of the three levels, the choice of
// two escorts to start a run, the choice of two helpers to rob one, and the result of a claimed run. The empire
// service decides every outcome; the screens check the day's limits only to choose what to say.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "foundation/behaviours/QZVelk.h"
#include "platform/routines/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/records/CountryBusiRecords.h"
#include "player/records/CountryUserData.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "ui/cells/AwardStrip.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class CommonHeadItem;
class NotifyParams;
class CountryGroupHeadUI;

// An award list of the empire's screens.
class CountryResultViewWinPanel;
class BusiAwardViewUI : public AwardStripUI {
public:
    // Shows the entries of an award text that this class may have; a positive `showMax` becomes the limit. Gives the
    // number of those entries, not of the cells made.
    int SetBusiAwardShow(std::string_view itemstr, int showMax);
    static std::vector<GSDBCommonDropList::DropVo> GetItemByMyWork(std::string_view itemstr);
    void OnShowItems(const std::vector<GSDBCommonDropList::DropVo>& list) { AddItems(list); }
    // The entries of an item group; `per` multiplies the counts of its items.
    void OnShowItems(const ItemGroupStaticInfo* itemGroup, float per = 1);
    // The war award: the group's entries less the share of a lost or drawn war, with `count` of the item `ikey`
    // added. Shows one entry more than `ShowMax`.
    void ShowItemGroupAndItem(const ItemGroupStaticInfo* itemGroup, int ikey, int count);
    // Those entries for a war won (1), lost (-1) or drawn (anything else).
    static std::vector<ItemGroupVO> WarAwardOf(const std::vector<ItemGroupVO>& group, int ikey, int count,
                                               int warResult);
    void Clear() { ClearItems(); }
};

// One level of the trade screen: its award and time, and the state of the player's own run.
class CountryAcceptBusiInfoUI : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void SetBuisInfo(const CountryData& data, int busilv, bool isOpen);
    // The award text with `per` percent more (fewer, for a negative one) of each count, and the run's length in
    // `sec`. An entry of fewer than three parts is left out.
    static std::string FormatBusiItems(std::string_view awarditem, int per, int& sec);
    // The time left as hours, minutes and seconds, each of two digits at least.
    static std::string TimeText(int seconds);
    // "剩余时间" of the speed-up box: hours when there is one, then minutes.
    static std::string LeftText(int seconds);
    // The price of the rest of a run of `seconds`, by "帝国_贸易_通商购买时间": its amount and its currency or item,
    // coloured; empty when the price is not configured.
    static std::string PriceText(int seconds);
    void ShowTime();
    void Gray(bool isGrey);
    void SetTextState(int state);

    void Uix_OnClick();
    void Uix_StartBusi();
    void Uix_CloseBusi();
    void Uix_BuyBusi();
    void OpenBuyResetBusiCount();
    void OpenBuyBusiTime();
    // The requests of the two boxes, which outlive the card.
    static void BuyBusiReset();
    static void BuyBusiTime();
    // The grey of the empire's screens, loaded at the first request.
    static const std::shared_ptr<platform::Material>& GrayMaterial();

    int Level() const { return mBusiLv; }
    const std::string& AwardText() const { return mAwardItem; }

    Ref<Image> itemImage;
    Ref<Text> titleText;
    Ref<Text> businessText;
    Ref<Text> UseTime;
    Ref<BusiAwardViewUI> AwardView;
    Ref<SceneObject> BtnBusi;
    Ref<SceneObject> BtnGet;
    Ref<SceneObject> BusingFlag;
    Ref<Text> BusiDescTime;
    Ref<SceneObject> ObjTip;

protected:
    void OnUpdate() override;

private:
    bool addSpeedIsOpen = false;
    bool mUseUpdate = false;
    int mDescSec = 0;
    float mTime = 0;
    int mCountryID = 0;
    int mBusiLv = 0;
    bool mEmeny = false;
    std::string mAwardItem;
};

class CountryBusiView : public BaseView {
public:
    void Declare(Fields& fields) override;

    const std::vector<Ref<CountryAcceptBusiInfoUI>>& Cards() const { return mList; }

    Ref<Text> CountryName;
    Ref<Text> CountryInfo;
    Ref<Text> CountryPlayer;
    Ref<Text> AboutCountry;
    Ref<Text> AddPer;
    Ref<Text> BusiLastCount;
    Ref<Image> CountryIcon;
    Ref<SceneObject> BusiPr;
    Ref<CountryAcceptBusiInfoUI> BusiPref;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    Routine Load();
    void MakeCards();
    void DestroyCards();
    void OnCountryBusiDataModify(const NotifyParams&);
    void OnCountryBusiCountModify(const NotifyParams&);

    int mCountryId = 0;
    std::optional<CountryData> mData;
    std::vector<Ref<CountryAcceptBusiInfoUI>> mList;
    bool addSpeedIsOpen = false;
    bool mListening = false;
};

// What a group screen does when a card is tapped: a candidate chosen, or a chosen helper given back.
class CountryGroupView {
public:
    virtual void OnSelect(const Ref<CountryGroupHeadUI>& head) = 0;
    virtual void OnRemove(const Ref<CountryGroupHeadUI>& head) = 0;

protected:
    ~CountryGroupView() = default;
};

class CountryGroupHeadUI : public QZVelk {
public:
    static constexpr int kIgnore = -1;
    static constexpr int kCandidate = 0;
    static constexpr int kChosen = 1;

    void Declare(Fields& fields) override;
    void SetPlayer(CountryGroupView* view, const FightUser& user);
    void SetHeadInfo(const FightUser& user);
    void OnSelect(int SelMode) { mSelectMode = SelMode; }
    void Uix_OnClickPlayer();
    void Clear();

    const std::optional<FightUser>& Player() const { return FightUserData; }
    int SelectMode() const { return mSelectMode; }

    Ref<Image> WorkIcon;
    Ref<Text> Nick;
    Ref<Text> Power;
    Ref<SceneObject> headParent;

private:
    Ref<CommonHeadItem> headItem;
    std::optional<FightUser> FightUserData;
    CountryGroupView* mCallView = nullptr;
    int mSelectMode = kIgnore;
};

// What both group screens share: the own card, two places for helpers and the candidates, which are loaded once an
// opening asks for them.
class CountryGroupScreen : public BaseView, public CountryGroupView {
public:
    void Declare(Fields& fields) override;
    void OnSelect(const Ref<CountryGroupHeadUI>& head) override;
    void OnRemove(const Ref<CountryGroupHeadUI>& head) override;

    const std::vector<Ref<CountryGroupHeadUI>>& Candidates() const { return mShowList; }
    bool CandidatesShown() const;

    Ref<SceneObject> PanelRect;
    Ref<CountryGroupHeadUI> SelfHead;
    Ref<CountryGroupHeadUI> LeftPlayer;
    Ref<CountryGroupHeadUI> RightPlayer;
    Ref<BusiAwardViewUI> AwardItemView;
    Ref<SceneObject> ItemView;
    Ref<SceneObject> PlayerView;
    Ref<SceneObject> PlayerPr;
    Ref<CountryGroupHeadUI> PlayerPref;

protected:
    // The award mode of an opening: the own card, both places empty, the candidates put aside.
    void Reset(float awardHeight);
    Routine ShowCandidates(float height, bool robbing);
    int ChosenUID(const Ref<CountryGroupHeadUI>& place) const;

private:
    Ref<CountryGroupHeadUI> GetObj();

    std::vector<Ref<CountryGroupHeadUI>> mShowList;
    std::deque<Ref<CountryGroupHeadUI>> mHideList;
    float mCandidateHeight = 0;
};

class CountryDefGroupView : public CountryGroupScreen {
public:
    static constexpr float kAwardHeight = 960;
    static constexpr float kCandidateHeight = 1150;

    void Declare(Fields& fields) override;
    void Uix_OnClickPlayerList();
    void Uix_OnClickStart();

private:
    void OnParams(const ViewParams& vp) override;
    Routine Start();

    int mCountryID = 0;
    int mBusiLv = 0;
};

class CountryAtkGroupView : public CountryGroupScreen {
public:
    static constexpr float kAwardHeight = 1040;
    static constexpr float kCandidateHeight = 1200;

    void Declare(Fields& fields) override;
    void Uix_OnClickPlayerList();
    void Uix_OnClickStart();

    Ref<Text> AtkLastCount;
    Ref<CountryGroupHeadUI> EmenyPlayer;
    Ref<CountryGroupHeadUI> EmenyLPlayer;
    Ref<CountryGroupHeadUI> EmenyRPlayer;

private:
    void OnParams(const ViewParams& vp) override;
    Routine Start();

    int mEnemyUID = 0;
};

class CountryBusiResultView : public BaseView {
public:
    static constexpr int kRowCells = 6;

    void Declare(Fields& fields) override;

    Ref<CountryResultViewWinPanel> WinPanel;
    Ref<SceneObject> RTFList;
    Ref<SceneObject> RTFList2;
    Ref<SceneObject> RTFHelperList;
    Ref<Text> TextGold;
    Ref<Text> TextExp;
    Ref<Text> TextBeAtkCount;
    Ref<SceneObject> ObjBackGround;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;

    std::optional<BusiResultData> Data;
};

}  // namespace QZ::Game
