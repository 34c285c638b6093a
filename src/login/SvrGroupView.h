// The server group screen: the servers where the account has a role, then one page for each area, switched by a row
// of toggles. A choice goes back to the opener, or switches servers at once.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/events/NotifyParams.h"
#include "login/SvrGroupInitParams.h"
#include "network/calls/AreaRecords.h"
#include "ui/views/BaseView.h"

namespace platform {
class InputField;
class Text;
class Toggle;
}  // namespace platform

namespace QZ::Game {

struct SvrGroupPage {
    // 0 for the role page, then the areas in the order their pages were made.
    int CurPage = 0;
    std::vector<SvrGroupPtr> SvrGroups;
    bool HaveRolePage = false;
};

// One server cell.
class SvrGroupViewSvrPanel : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void OnInit(Handler<const SvrGroupPtr&> callback, SvrGroupPtr server, bool rolePage);
    void Uix_OnClickSvr();

    bool CanEnter() const { return mCanEnter; }

private:
    Ref<Text> SvrName;
    Ref<Text> UserName;
    Ref<SceneObject> NewSvrIcon;
    Ref<SceneObject> FullTextObj;
    Ref<SceneObject> CloseSvrIcon;
    Ref<Text> OpTime;

    SvrGroupPtr mSvrGroup;
    Handler<const SvrGroupPtr&> mActionCall;
    bool mCanEnter = true;
};

// One page toggle.
class SvrGroupSelToggle : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void SetTextTitle(const std::string& key, bool isOn, int page);

private:
    void Uix_OnClickToggle(bool isOn);

    Ref<Text> Text_Title;
    Ref<Toggle> Toggle_Select;
    int mCurPage = 0;
    bool mSetting = false;
};

class SvrGroupView : public BaseView {
public:
    // How the game's own buttons open it: the list fetched anew first, since the log-out on the way into the game
    // emptied it, and the server played on now first. The function buttons lift it over the bottom bar.
    static platform::Routine OpenInGame(bool isSettingViewEnter);
    // A press of such a button on `host`: unless `canPress` is false, it is set false while the list is fetched on
    // `host`, so that a second press starts nothing; then it is true again, the screen opens and `opened` runs. A
    // hiding of `host` cuts the fetch short, so its next showing must free `canPress`.
    static void PressInGame(platform::Component& host, bool& canPress, bool isSettingViewEnter,
                            std::function<void()> opened = {});

    void Declare(Fields& fields) override;

    void OnSelOk(const SvrGroupPtr& server);
    void RefrashSvrGroupPage(SvrGroupPage& page);
    const std::vector<SvrGroupPage>& Pages() const { return mPageList; }

private:
    static platform::Routine FetchAndOpen(bool* canPress, bool isSettingViewEnter, std::function<void()> opened);

    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;

    void OnClear();
    int GetCurrentPageIndex(const SvrGroupInitParams& params) const;
    void SetTopToggle(int selpage);
    void OnRefrashCurSelSvrPage(const NotifyParams& event);
    void FillCell(int index, const SvrGroupPtr& server, bool rolePage);
    void StartLoginOtherAreaOrServer(bool sameArea);
    void Uix_OnClickRuleTipBtn();
    void Uix_CloseView();

    Ref<SvrGroupViewSvrPanel> SvrPref;
    Ref<SceneObject> ButPr;
    Ref<Text> TitleSvr;
    Ref<SceneObject> rootRect;
    Ref<SvrGroupSelToggle> Prefab_SelToggle;
    Ref<SceneObject> Rect_ToggleRoot;

    std::vector<Ref<SvrGroupViewSvrPanel>> mButList;
    bool mInGame = false;
    SelSvrGroup SelSvrGroupFuns;
    std::string mCurSvrID;
    std::vector<SvrGroupPage> mPageList;
    bool isImmediatelyEnter = true;
};

}  // namespace QZ::Game
