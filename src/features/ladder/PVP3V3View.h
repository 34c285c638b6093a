// The bounty-team screen: without a team the player picks a stake tier, opens a team or joins one of the teams that a
// search finds; with one it shows the pool, the state, the record of challenges and defences, the members and the
// fight log, with buttons to refresh and to leave. Every rule is the servers'; the screen calls the event manager.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "player/records/GameEventPVPTeam.h"
#include "ui/views/BaseView.h"
#include "ui/widgets/QZUIPanel.h"

namespace platform {
class Image;
class Text;
class Toggle;
}  // namespace platform

namespace QZ::Game {

class CommonHeadItem;
class QZBagItem;

// One place of a team: a member, or an empty place that waits for one or was left.
class PVP3V3ViewUserCellUI : public QZVelk {
public:
    static constexpr int kMember = 0;
    static constexpr int kEmpty = 1;
    // The texts of an empty place.
    static constexpr int kWaiting = 0;
    static constexpr int kLeft = 1;

    void Declare(Fields& fields) override;
    void SetPlayer(const GameEventPVPUser& user);
    void SetShowState(int kind);
    void SetEmptyAddText(int kind);
    void SetAsEmpty();
    void Clear();

    Ref<platform::Image> WorkIcon;
    Ref<platform::Text> Nick;
    Ref<platform::Text> Power;
    Ref<SceneObject> ObjAdd;
    Ref<platform::Text> AddText;
    Ref<SceneObject> ObjBg;
    Ref<SceneObject> ObjBgNull;
    Ref<SceneObject> headParent;

private:
    Ref<CommonHeadItem> headItem;
    // What only a member shows: head, class icon, name and power; collected once.
    std::vector<Ref<SceneObject>> mObjHasData;
};

// One team that a search found: its first two members and a button to join while it has fewer than two.
class PVP3V3ViewTeamListCellUI : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void SetTeamInfo(const GameEventPVPTeam& team);
    void Uix_OnJoinTeam();

    Ref<PVP3V3ViewUserCellUI> PrefabCell;
    Ref<SceneObject> RectCellRoot;
    Ref<SceneObject> ObjBtnJoin;
    Ref<SceneObject> ObjBtnFight;
    std::optional<GameEventPVPTeam> TeamData;

private:
    Ref<PVP3V3ViewUserCellUI> Cell1;
    Ref<PVP3V3ViewUserCellUI> Cell2;
};

// The tier of the stake, shown with its item and count; the toggles choose the second, third or fourth tier.
class PVP3V3ViewCreateTeamPanel : public QZUIPanel {
public:
    static constexpr char kTier2[] = "团战PVP基础门票_2档";
    static constexpr char kTier3[] = "团战PVP基础门票_3档";
    static constexpr char kTier4[] = "团战PVP基础门票_4档";

    // What the stake of a tier shows: the system's share of the second tier's stake is not the player's to pay.
    static int ShownStakeCount(std::string_view tier, int count);

    void Declare(Fields& fields) override;
    using QZUIPanel::SetShow;
    void SetShow(bool show) override;
    // The tier key and the number of places.
    std::pair<std::string, int> GetCurTeamFilter() const;
    void SetShowSearch();
    void RefreshTeamListShow(const PVPTeamList* list);
    void OnInitPanel();
    void Set1V1BoxState();
    void Uix_OnClickToggle(bool isOn);

    Ref<PVP3V3ViewTeamListCellUI> PrefabTeamCell;
    Ref<SceneObject> RTFTeamList;
    Ref<SceneObject> ObjNoTeam;
    Ref<SceneObject> ObjSearching;
    Ref<platform::Toggle> ToggleOne;
    Ref<platform::Toggle> ToggleTwo;
    Ref<platform::Toggle> ToggleThree;
    Ref<SceneObject> Obj1V1Box;
    Ref<platform::Text> FightText;
    Ref<SceneObject> RTFItemRoot;
    Ref<platform::Text> TextCount;

private:
    void ShowStake(const std::string& tier);

    Ref<QZBagItem> mItemCell;
};

// The player's own team.
class PVP3V3ViewMyTeamPanel : public QZUIPanel {
public:
    // Where the player's own cell stands beside teammates.
    static constexpr float kBesideMates = -285;

    // The fight log as the panel shows it, the oldest record last in the list coming first; none when a record is of
    // other teams.
    static std::optional<std::string> ComposeFightLog(const std::string& teamId,
                                                      const std::vector<PVPFightResultInfo>& fights);

    void Declare(Fields& fields) override;
    void OnInitMyTeamInfo(const GameEventPVPTeam& team);
    void OnClearShow();

    Ref<platform::Text> TextAwardCount;
    Ref<SceneObject> RTFItemRoot;
    Ref<platform::Text> TextState;
    Ref<platform::Text> TextAtkCount;
    Ref<platform::Text> TextDefCount;
    Ref<PVP3V3ViewUserCellUI> PrefabCell;
    Ref<SceneObject> RTFMyCellRoot;
    Ref<SceneObject> RTFOtherCellRoot;
    Ref<SceneObject> ObjFightTipText;
    Ref<platform::Text> TextFightResultInfo;

private:
    Routine ReadFightLog();

    Ref<QZBagItem> Item;
    Ref<PVP3V3ViewUserCellUI> MyCell;
    Ref<PVP3V3ViewUserCellUI> Cell1;
    Ref<PVP3V3ViewUserCellUI> Cell2;
    std::string mTeamID;
    std::string mONick;
    bool mIsWin = false;
    bool mIsFirstFightWin = true;
};

// A stepper through the stake tiers that may be chosen.
class PVP3V3ViewAwardSelectUI : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void OnInitAwardKinds();
    void Uix_SubCount();
    void Uix_AddCount();
    const std::string& CurSelSKey() const { return mCurSelSKey; }

    Ref<platform::Text> TextCount;
    Ref<SceneObject> RTFItemRoot;
    std::vector<std::string> AllSKeyList;
    Handler<> ActionSelChange;

private:
    void Select(std::string key);

    Ref<QZBagItem> ItemCell;
    std::string mCurSelSKey;
};

// A stepper through one to three places.
class PVP3V3ViewUserCountSelectUI : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void OnInit();
    void Uix_SubCount();
    void Uix_AddCount();
    int CurSelUserCount() const { return mCurSelUserCount; }

    Ref<platform::Text> TextCount;
    Handler<> ActionSelChange;

private:
    void Set(int count);

    int mCurSelUserCount = -1;
};

class PVP3V3View : public BaseView {
public:
    void Declare(Fields& fields) override;
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }

    void Uix_OnCreateTeam();
    void Uix_OnSearchTeam();
    void Uix_OnClick3V3Btn();
    void Uix_OnClick1V1Btn();
    void Uix_OnRefreshMyTeam();
    void Uix_OnQuitCurTeam();

    Ref<PVP3V3ViewMyTeamPanel> MainPanel;
    Ref<PVP3V3ViewCreateTeamPanel> CreatePanel;
    Ref<QZUIPanel> LoadingPanel;
    Ref<platform::Text> TextRule;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void OnTeamChanged();
    Routine ReloadMyTeam(float delay);
    Routine SearchTeams();
    Routine CreateTeam();
    void StopSearch();
    void StartSearch();

    std::optional<GameEventPVPTeam> mMyTeam;
    platform::RoutineHandle mSearch;
};

}  // namespace QZ::Game
