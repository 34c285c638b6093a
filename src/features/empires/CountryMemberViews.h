// The screens beside the map for membership: the offer of an empire to a player in none, the own empire with its
// members page by page and the leave button, and the weekly award of the player's rank.
#pragma once

#include <optional>
#include <vector>

#include "foundation/behaviours/QZVelk.h"
#include "platform/routines/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/records/CountryUserData.h"
#include "ui/views/BaseView.h"

namespace platform {
class ScrollView;
}

namespace QZ::Game {

class BusiAwardViewUI;
class CommonHeadItem;

// One member of the own empire's list.
class CountryUserHeadUI : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void SetPlayer(const CountryUserData& userData);
    void SetHeadInfo(const CountryUserData& userData);
    void ShowJobLvWithBackGround(int joblv);
    void SetOnline(bool isOnline);
    void Clear() {}

    // Empty until the first SetPlayer; after that it holds the record last shown, also while the
    // cell waits on the hidden list.
    const std::optional<CountryUserData>& Member() const { return mData; }

    Ref<Image> HeadImgBk;
    Ref<Image> HeadImg;
    Ref<Image> WorkIcon;
    Ref<Text> Nick;
    Ref<Text> JoinLv;
    Ref<Text> Power;
    Ref<Text> CostNum;
    Ref<SceneObject> JobPt;
    Ref<Image> JobColor;
    // The parent under which SetHeadInfo builds the head. Without it no head is made.
    Ref<SceneObject> headParent;

private:
    Ref<CommonHeadItem> headItem;
    std::optional<CountryUserData> mData;
};

// Offers an empire and sends the request to join it. It closes itself once the player is in.
class CountryJoinView : public BaseView {
public:
    void Declare(Fields& fields) override;
    void Uix_OnClickJoinCountry();

    Ref<Text> CountryName;
    Ref<Image> CountryIcon;
    Ref<Text> CountryInfo;
    Ref<Text> CountryPlayer;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    Routine Join();

    // 0 stands for no valid empire; the join button then does nothing but log.
    int mCountryId = 0;
};

// The player's own empire with its member list, which grows page by page while open and is emptied
// into a pool when hidden.
class CountrySelfView : public BaseView {
public:
    // Must equal the page size of the service. If it were larger, the first full page would look
    // short and end the list too early.
    static constexpr int kPageSize = 10;
    // The least number of seconds between two page requests.
    static constexpr float kPagePause = 2;

    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::OnlyTop; }
    void Declare(Fields& fields) override;
    void Uix_OnValueChg(Vec2 position);
    void Uix_OnClickOutCountry();
    void Uix_OpenWeekAward();
    void Uix_BackCountry();
    void Uix_OnClickRuleTip();

    // The visible cells in screen order, with the player's own cell at the front.
    const std::vector<Ref<CountryUserHeadUI>>& Cells() const { return mShowList; }
    int Page() const { return mPage; }
    bool GetAll() const { return mGetAll; }

    Ref<Text> CountryName;
    Ref<Image> CountryIcon;
    Ref<Image> CountryEmeny;
    Ref<Image> CountryBusi;
    Ref<Text> CountryPlayer;
    Ref<Text> CountryCost;
    Ref<SceneObject> PlayerPr;
    Ref<CountryUserHeadUI> PlayerPref;
    Ref<SceneObject> PrefabEmptyObj;
    Ref<platform::ScrollView> PlayerScroll;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    Routine LoadData();
    Routine LoadPage();
    Routine Leave();
    void CreatePlayerWithMe();
    void CreatePlayer(const Game::CountryPlayer& page);
    Ref<CountryUserHeadUI> GetObj();

    int mCountryId = 0;
    std::optional<CountryData> mData;
    std::vector<Ref<CountryUserHeadUI>> mShowList;
    // Cells waiting to be used again. A cell is in this list or in mShowList, not in both.
    std::vector<Ref<CountryUserHeadUI>> mHideList;
    // The members already shown, without the player, used to drop repeated entries. It goes with
    // the shown cells and is emptied together with them.
    std::vector<CountryUserData> mUserList;
    // Starts far in the past so that the first drag passes the pause even when the clock is close
    // to 0.
    float mLastTime = -1000;
    // Set once a short page arrives; stops further requests until the screen is opened anew.
    bool mGetAll = false;
    // The last page loaded: 0 while hidden, 1 from the start of LoadData.
    int mPage = 0;
    Ref<SceneObject> mEmptyObj;
    // True once the scroll handler is attached; it stays so when the screen is hidden, because the
    // handler stays too.
    bool mListening = false;
};

// Shows the weekly award and the bonuses of the player's rank, and what the next rank asks for.
class CountryWeekAwardView : public BaseView {
public:
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }
    void Declare(Fields& fields) override;

    Ref<Text> Nick;
    Ref<Text> JoinLv;
    Ref<Text> BusiPer;
    Ref<Text> AtkPer;
    Ref<Text> WeekTips;
    Ref<BusiAwardViewUI> AwardItemView;
    Ref<Text> ExpTips;
    Ref<Text> Exp;
    Ref<Text> ExpEx;
    Ref<SceneObject> ObjEmptyAwards;
    Ref<SceneObject> headParent;

private:
    void OnParams(const ViewParams& vp) override;

    Ref<CommonHeadItem> headItem;
};

}  // namespace QZ::Game
