#include "login/SvrGroupView.h"

#include <algorithm>
#include <map>

#include "app/GlobalAPI.h"
#include "app/LoginMode.h"
#include "app/language/TranslateManager.h"
#include "app/sound/AudioManager.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "login/AreaManager.h"
#include "login/LoginManager.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/messages/RuleTipsView.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

constexpr Color kNameColor(1, 0.9647059f, 0.8156863f, 1);
constexpr Color kClosedColor(0.5f, 0.5f, 0.5f, 1);
constexpr float kSettingsLift = 50;

void MoveToFront(std::vector<SvrGroupPtr>& list, const SvrGroupPtr& server) {
    const auto found = std::ranges::find(list, server);
    if (found != list.end()) std::rotate(list.begin(), found, found + 1);
}

}  // namespace

REGISTER_COMPONENT(SvrGroupViewSvrPanel);
REGISTER_COMPONENT(SvrGroupSelToggle);
REGISTER_COMPONENT(SvrGroupView);

void SvrGroupViewSvrPanel::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(SvrName, UserName, NewSvrIcon, FullTextObj, CloseSvrIcon, OpTime);
    HANDLERS(Uix_OnClickSvr);
}

void SvrGroupViewSvrPanel::OnInit(Handler<const SvrGroupPtr&> callback, SvrGroupPtr server, bool rolePage) {
    mSvrGroup = std::move(server);
    mActionCall = std::move(callback);
    const SvrGroup& sg = *mSvrGroup;
    SvrName->SetText(rolePage ? sg.GetHaveRoleShowSvrNameWithArea() : sg.GetShowSvrName());
    NewSvrIcon->SetActive(API().AreaMgr->IsNewSvr(sg.SID));
    FullTextObj->SetActive(sg.ServerState == SvrGroup::kFull);

    const auto opens = DateTime::Parse(sg.OpenDate);
    if (opens && API().GetSvrTime() < *opens) {
        mCanEnter = false;
        OpTime->SetText(Lan::Format("{0} 开服", sg.OpenDate));
        OpTime->Object().SetActive(true);
        CloseSvrIcon->SetActive(false);
        UserName->Object().SetActive(false);
    } else {
        OpTime->Object().SetActive(false);
        if (sg.IsOpen != 0) {
            mCanEnter = true;
            SvrName->SetColor(kNameColor);
            CloseSvrIcon->SetActive(false);
        } else {
            mCanEnter = false;
            SvrName->SetText(sg.GetShowSvrName() + Lan::Translated("(维护中)"));
            SvrName->SetColor(kClosedColor);
            CloseSvrIcon->SetActive(true);
        }
        UserName->Object().SetActive(sg.User.has_value());
        if (sg.User) UserName->SetText(sg.User->Nick);
    }
    if (sg.isTestAccount) mCanEnter = true;
}

void SvrGroupViewSvrPanel::Uix_OnClickSvr() {
    if (mCanEnter && mActionCall) mActionCall(mSvrGroup);
}

void SvrGroupSelToggle::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(Text_Title, Toggle_Select);
    HANDLERS(Uix_OnClickToggle);
}

void SvrGroupSelToggle::SetTextTitle(const std::string& key, bool isOn, int page) {
    mCurPage = page;
    Lan::Show(Text_Title, key);
    Toggle_Select->SetOn(isOn, Notify::No);
}

void SvrGroupSelToggle::Uix_OnClickToggle(bool isOn) {
    if (!isOn) return;
    API().NotifyMgr->Notify(NotifyKeys::OnRefrashCurSelSvrPage, mCurPage);
    PlayEffect("事件音效_03按钮_点击");
}

Routine SvrGroupView::OpenInGame(bool isSettingViewEnter) {
    co_await API().AreaMgr->GetServerGroupList();
    API().ViewMgr->Open(ViewList::SvrGroupView,
                        ViewParams::NotCloseOher(SvrGroupInitParams{.CurSvrID = API().LoginMgr->WillLoginSvr,
                                                                    .isImmediatelyEnter = true,
                                                                    .isSettingViewEnter = isSettingViewEnter}));
}

void SvrGroupView::PressInGame(platform::Component& host, bool& canPress, bool isSettingViewEnter,
                               std::function<void()> opened) {
    if (!std::exchange(canPress, false)) return;
    host.StartRoutine(FetchAndOpen(&canPress, isSettingViewEnter, std::move(opened)));
}

// It runs on the host that holds `canPress`, and so ends with it.
Routine SvrGroupView::FetchAndOpen(bool* canPress, bool isSettingViewEnter, std::function<void()> opened) {
    co_await OpenInGame(isSettingViewEnter);
    *canPress = true;
    if (opened) opened();
}

void SvrGroupView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(SvrPref, ButPr, TitleSvr, rootRect, Prefab_SelToggle, Rect_ToggleRoot);
    HANDLERS(Uix_OnClickRuleTipBtn, Uix_CloseView);
}

void SvrGroupView::OnParams(const ViewParams& vp) {
    API().NotifyMgr->Reg(NotifyKeys::OnRefrashCurSelSvrPage, {this, &SvrGroupView::OnRefrashCurSelSvrPage});
    OnClear();
    const SvrGroupInitParams params =
        vp.GetData<SvrGroupInitParams>() ? *vp.GetData<SvrGroupInitParams>() : SvrGroupInitParams{};
    SelSvrGroupFuns = params.SelSvrGroupFuns;
    isImmediatelyEnter = params.isImmediatelyEnter;
    rootRect->SetAnchoredPosition({0, params.isSettingViewEnter ? kSettingsLift : 0});

    mInGame = false;
    mPageList.clear();
    SvrGroupPage rolePage{.CurPage = 0, .HaveRolePage = true};
    std::vector<SvrGroupPage> areaPages;
    std::map<std::string, std::size_t> pageOfArea;
    std::optional<std::size_t> currentPage;
    SvrGroupPtr current;
    const std::vector<SvrGroupPtr>& list = API().AreaMgr->SvrGroupList;
    for (auto server = list.rbegin(); server != list.rend(); ++server) {
        const SvrGroupPtr& sg = *server;
        auto [entry, isNew] = pageOfArea.try_emplace(sg->AreaId, areaPages.size());
        if (isNew) areaPages.push_back({.CurPage = static_cast<int>(areaPages.size()) + 1});
        if (sg->User) rolePage.SvrGroups.push_back(sg);
        areaPages[entry->second].SvrGroups.push_back(sg);
        if (!params.CurSvrID.empty() && params.CurSvrID == sg->SID) {
            mCurSvrID = sg->SID;
            currentPage = entry->second;
            current = sg;
            mInGame = true;
            TitleSvr->SetText(Lan::Marked("当前服务器: %S", "%S", sg->GetShowSvrNameWithArea()));
        }
    }
    const bool hasRolePage = !rolePage.SvrGroups.empty();
    if (hasRolePage) mPageList.push_back(std::move(rolePage));
    for (SvrGroupPage& page : areaPages) mPageList.push_back(std::move(page));
    if (mPageList.empty()) return;

    SvrGroupPage& first = currentPage ? mPageList[*currentPage + (hasRolePage ? 1 : 0)] : mPageList.front();
    SvrGroupComparer::SortByOpenDate(first.SvrGroups);
    if (current) MoveToFront(first.SvrGroups, current);
    for (int k = 0; const SvrGroupPtr& sg : first.SvrGroups) FillCell(k++, sg, first.HaveRolePage);
    SetTopToggle(GetCurrentPageIndex(params));

    if (!mInGame) {
        if (const SvrGroupPtr recent = API().LoginMgr->FindSvr("")) {
            TitleSvr->SetText(Lan::Marked("最近登录服务器: %S", "%S", recent->GetShowSvrNameWithArea()));
        }
    }
}

void SvrGroupView::OnHideParams(const ViewParams&) {
    API().NotifyMgr->UnReg(NotifyKeys::OnRefrashCurSelSvrPage, {this, &SvrGroupView::OnRefrashCurSelSvrPage});
}

void SvrGroupView::OnClear() {
    for (const auto& cell : mButList) {
        if (cell) cell->Object().DestroyNow();
    }
    mButList.clear();
}

int SvrGroupView::GetCurrentPageIndex(const SvrGroupInitParams& params) const {
    for (int i = 0; i < std::ssize(mPageList); ++i) {
        const SvrGroupPage& page = mPageList[i];
        if (page.HaveRolePage) continue;
        if (std::ranges::any_of(page.SvrGroups, [&](const SvrGroupPtr& sg) { return sg->SID == params.CurSvrID; }))
            return i;
    }
    return 0;
}

void SvrGroupView::SetTopToggle(int selpage) {
    std::vector<Ref<SvrGroupSelToggle>> toggles;
    for (const auto& child : Rect_ToggleRoot->Children()) {
        if (const auto toggle = child->Peek<SvrGroupSelToggle>()) toggles.push_back(toggle);
    }
    for (int i = 0; i < std::ssize(mPageList); ++i) {
        if (i >= std::ssize(toggles)) toggles.push_back(Clone(*Prefab_SelToggle, Rect_ToggleRoot));
        const SvrGroupPage& page = mPageList[i];
        const std::string key = page.HaveRolePage ? "已有角色" : page.SvrGroups.front()->AreaId;
        toggles[i]->SetTextTitle(key, i == selpage, i);
        toggles[i]->Object().SetActive(true);
    }
    for (std::size_t i = mPageList.size(); i < toggles.size(); ++i) toggles[i]->Object().SetActive(false);
}

void SvrGroupView::OnRefrashCurSelSvrPage(const NotifyParams& event) {
    const auto page = event.GetData<int>();
    if (!page || *page < 0 || *page >= std::ssize(mPageList)) return;
    RefrashSvrGroupPage(mPageList[*page]);
}

void SvrGroupView::RefrashSvrGroupPage(SvrGroupPage& page) {
    SvrGroupPtr current;
    if (!mCurSvrID.empty()) {
        const auto found =
            std::ranges::find_if(page.SvrGroups, [&](const SvrGroupPtr& sg) { return sg->SID == mCurSvrID; });
        if (found != page.SvrGroups.end()) current = *found;
    }
    SvrGroupComparer::SortByOpenDate(page.SvrGroups);
    if (current) MoveToFront(page.SvrGroups, current);
    for (int k = 0; const SvrGroupPtr& sg : page.SvrGroups) FillCell(k++, sg, page.HaveRolePage);
    for (std::size_t k = page.SvrGroups.size(); k < mButList.size(); ++k) mButList[k]->Object().SetActive(false);
}

void SvrGroupView::FillCell(int index, const SvrGroupPtr& server, bool rolePage) {
    if (index >= std::ssize(mButList)) mButList.push_back(Clone(*SvrPref, ButPr));
    const Ref<SvrGroupViewSvrPanel>& cell = mButList[index];
    cell->OnInit({this, &SvrGroupView::OnSelOk}, server, rolePage);
    cell->Object().SetActive(true);
}

void SvrGroupView::OnSelOk(const SvrGroupPtr& server) {
    if (server->ServerState == SvrGroup::kFull) {
        API().SysMessage_Red("服务器已满，请选择其它服务器或稍后再试");
        return;
    }
    LoginManager& login = *API().LoginMgr;
    if (isImmediatelyEnter) {
        const bool sameArea = login.CheckIsSameArea(login.WillLoginSvr, server->SID);
        if (mInGame) {
            if (server->SID != login.WillLoginSvr) {
                login.WillLoginSvr = server->SID;
                StartLoginOtherAreaOrServer(sameArea);
                return;
            }
            login.WillLoginSvr = server->SID;
            if (SelSvrGroupFuns) SelSvrGroupFuns("");
            Uix_OnCloseThisView();
            return;
        }
        if (!sameArea) {
            login.WillLoginSvr = server->SID;
            StartLoginOtherAreaOrServer(false);
            return;
        }
    }
    login.WillLoginSvr = server->SID;
    // Copied: the callback may close this screen.
    const SelSvrGroup callback = SelSvrGroupFuns;
    const std::string sid = server->SID;
    Uix_OnCloseThisView();
    if (callback) callback(sid);
}

void SvrGroupView::StartLoginOtherAreaOrServer(bool sameArea) {
    GameLog("<color=yellow> 开始 <color=red>{}</color></color>", sameArea ? " 同区跨服登录 " : " 跨区登录 ");
    API().ExitGame(sameArea ? LoginMode::OtherSvr : LoginMode::OtherArea);
}

void SvrGroupView::Uix_OnClickRuleTipBtn() { RuleTipsView::ShowRules("服务器说明", "服务器说明"); }

void SvrGroupView::Uix_CloseView() {
    const SelSvrGroup callback = SelSvrGroupFuns;
    Uix_OnCloseThisView();
    if (callback) callback("");
}

}  // namespace QZ::Game
