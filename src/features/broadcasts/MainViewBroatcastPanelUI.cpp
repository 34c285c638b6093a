/*
 * Moves two texts leftwards by kStep on each fixed step, independently of each other: the
 * broadcast line and the tip. For broadcasts, PlayRoutine fetches a text, places it and sets
 * mPlayed; OnFixedUpdate moves it and clears mPlayed once it has left, which lets the routine
 * fetch the next. Tips need no routine: mTimer and mTipInfo carry their state. OnInit has to run
 * before either is placed, since PlaceOutside relies on the width read there.
 */
#include "features/broadcasts/MainViewBroatcastPanelUI.h"

#include "app/GlobalAPI.h"
#include "app/language/TranslateManager.h"
#include "app/settings/SettingManager.h"
#include "features/broadcasts/BroadcastManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "platform/animation/SceneRandom.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "tables/store/GameTableManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(MainViewBroatcastPanelUI);

void MainViewBroatcastPanelUI::Declare(Fields& fields) {
    FIELDS(BroatObj, BroatBkObj, BroatText, BroatTrans, RTFTip, TextTip, ObjTextPar, ObjTextBG);
}

void MainViewBroatcastPanelUI::OnWake() {
    API().NotifyMgr->Reg(NotifyKeys::OnSwitchLanguage, {this, &MainViewBroatcastPanelUI::OnSwitchLanguage});
}

void MainViewBroatcastPanelUI::OnDestroy() {
    if (API().NotifyMgr)
        API().NotifyMgr->UnReg(NotifyKeys::OnSwitchLanguage, {this, &MainViewBroatcastPanelUI::OnSwitchLanguage});
}

void MainViewBroatcastPanelUI::OnInit(bool fst) {
    WightPix = Object().Size().x;
    // The first time, only the list is asked for, and playing waits for a later call of
    // PlayBroadcast. After that the lines are already held and can play at once.
    if (fst) {
        API().StartRoutine(API().BroadcastMgr->GetAllBroadCast());
    } else {
        PlayBroadcast();
    }
    ShowBroadcast(true);
    const int tipTime = Tables().GetParameter<int>("常用提示_刷新间隔");
    mRefrashTipTime = tipTime < 1 ? kDefaultTipTime : static_cast<float>(tipTime);
    if (ObjTextPar) ObjTextPar->SetActive(false);
    if (ObjTextBG) ObjTextBG->SetActive(false);
}

// One routine at a time: a second one would overwrite the line that is crossing and use up plays
// of others.
void MainViewBroatcastPanelUI::PlayBroadcast() {
    if (!PlayThread.IsDone()) return;
    PlayThread = API().StartRoutine(PlayRoutine());
}

void MainViewBroatcastPanelUI::ShowBroadcast(bool bshow) { SetShow(bshow); }

void MainViewBroatcastPanelUI::HideShowingBroadcast() { SetBroatShowAndHide(false); }

void MainViewBroatcastPanelUI::SetBroatShowAndHide(bool isshow) {
    if (BroatObj) BroatObj->SetActive(isshow);
    if (BroatBkObj) BroatBkObj->SetActive(isshow);
}

platform::Routine MainViewBroatcastPanelUI::PlayRoutine() {
    const Ref<MainViewBroatcastPanelUI> self = this;
    SetBroatShowAndHide(true);
    while (self) {
        // With the switch off GetNextBroad is not called, so no line loses a play, and the empty
        // text ends the loop.
        const std::string text = API().SetMgr->IsBroadcastOpen() ? API().BroadcastMgr->GetNextBroad() : "";
        if (text.empty()) break;
        if (BroatText && BroatTrans) {
            BroatText->SetText(text);
            PlaceOutside(*BroatTrans, *BroatText);
        }
        // True while a line is still on its way, not once it has played.
        mPlayed = true;
        co_await Seconds{1};
        while (self && mPlayed) co_await Seconds{1};
    }
    // The panel may have gone during a wait, so no member is touched before this check.
    if (!self) co_return;
    PlayThread = {};
    SetBroatShowAndHide(false);
}

// With a panel of 1080 and a text of 300 the position is 1380, which puts the text's left edge at
// 1080. At 5 units a step it reaches 0 after 276 steps and counts as gone on the 277th.
void MainViewBroatcastPanelUI::PlaceOutside(SceneObject& rect, Text& text) const {
    const float width = text.PreferredWidth();
    rect.SetSizeDelta({width, rect.SizeDelta().y});
    rect.SetAnchoredPosition({WightPix + width, 0});
}

void MainViewBroatcastPanelUI::OnFixedUpdate() {
    if (mPlayed && BroatTrans) {
        const float x = BroatTrans->AnchoredPosition().x - kStep;
        BroatTrans->SetAnchoredPosition({x, 0});
        if (x < 0) mPlayed = false;
    }
    mTimer += platform::Time::kFixedStep;
    if (mTimer < mRefrashTipTime) return;
    // An empty mTipInfo means that no tip is on its way and one has to be drawn.
    if (mTipInfo.empty()) SetTiptextSizeDelta();
    if (!RTFTip) return;
    const float x = RTFTip->AnchoredPosition().x - kStep;
    RTFTip->SetAnchoredPosition({x, 0});
    if (x >= 0) return;
    // Reset only now, so the pause runs from the end of one tip to the start of the next, however
    // long the tip was.
    mTimer = 0;
    mTipInfo.clear();
    if (ObjTextPar) ObjTextPar->SetActive(false);
    if (ObjTextBG) ObjTextBG->SetActive(false);
}

void MainViewBroatcastPanelUI::SetTiptextSizeDelta() {
    // The key is kept beside the text so that OnSwitchLanguage can translate the same tip again.
    mTipKey = DrawTipKey();
    mTipInfo = TipText(mTipKey);
    if (mTipInfo.empty()) return;
    if (ObjTextPar) ObjTextPar->SetActive(true);
    if (ObjTextBG) ObjTextBG->SetActive(true);
    if (!TextTip || !RTFTip) return;
    TextTip->SetText(mTipInfo);
    PlaceOutside(*RTFTip, *TextTip);
}

// Draws a fresh tip on each call; it is not the one on the strip, which TipInfo gives.
std::string MainViewBroatcastPanelUI::GetTipInfo() const { return TipText(DrawTipKey()); }

std::string MainViewBroatcastPanelUI::DrawTipKey() {
    const auto tips = Tables().GetParameter<std::vector<std::string>>("常用提示_随机信息");
    if (!tips || tips->empty()) return {};
    // Drawn from what is shown: when a tip comes depends on its width and the strip's, and a roll of the game's own
    // stream here would move every later card and drop with the screen's shape and the language.
    return (*tips)[platform::SceneRandom(static_cast<int>(tips->size()))];
}

std::string MainViewBroatcastPanelUI::TipText(const std::string& key) {
    return key.empty() ? key : API().TranslateMgr->GetTabelDesByID(key);
}

void MainViewBroatcastPanelUI::OnSwitchLanguage() {
    if (mTipInfo.empty() || !TextTip || !RTFTip) return;
    mTipInfo = TipText(mTipKey);
    // The position is that of the right edge, so the left edge has to be worked out and kept. At
    // 900 with a width of 300 the text starts at 600; if the new text is 420 wide, it moves to
    // 1020 and still starts at 600.
    const float start = RTFTip->AnchoredPosition().x - RTFTip->SizeDelta().x;
    TextTip->SetText(mTipInfo);
    const float width = TextTip->PreferredWidth();
    RTFTip->SetSizeDelta({width, RTFTip->SizeDelta().y});
    RTFTip->SetAnchoredPosition({start + width, 0});
}

}  // namespace QZ::Game
