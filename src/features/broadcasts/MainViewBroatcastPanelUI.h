// The marquee of the message overlay: broadcast lines cross the bar from right to left one after another while the
// player's broadcast switch is on, and a random tip crosses the tip line after a fixed pause. Both rectangles are
// anchored at the panel's left edge with their pivot on their own right edge, so a position of panel width plus line
// width stands just outside the right edge and one below 0 has left at the left.
#pragma once

#include <string>

#include "app/Game.h"
#include "platform/routines/Routine.h"
#include "platform/ui/Text.h"
#include "ui/messages/BroadcastBar.h"

namespace QZ::Game {

class MainViewBroatcastPanelUI : public BroadcastBar {
public:
    // Units per fixed step.
    static constexpr float kStep = 5;
    static constexpr float kDefaultTipTime = 60;

    void Declare(Fields& fields) override;

    void OnInit(bool fst) override;
    void PlayBroadcast() override;
    void ShowBroadcast(bool bshow) override;
    void HideShowingBroadcast() override;
    void SetBroatShowAndHide(bool isshow);
    std::string GetTipInfo() const;
    void SetTiptextSizeDelta();

    bool IsPlaying() const { return !PlayThread.IsDone(); }
    bool Played() const { return mPlayed; }
    const std::string& TipInfo() const { return mTipInfo; }

protected:
    void OnWake() override;
    void OnDestroy() override;
    void OnFixedUpdate() override;

private:
    platform::Routine PlayRoutine();
    // The tip is the game's own text: one on its way takes the new language, its start where it stood.
    void OnSwitchLanguage();
    // One of the table's tips, as the table writes it; empty without any.
    static std::string DrawTipKey();
    // The tip in the language now in use.
    static std::string TipText(const std::string& key);
    // Gives the rectangle the text's width and stands it just outside the right edge.
    void PlaceOutside(SceneObject& rect, Text& text) const;

    Ref<SceneObject> BroatObj;
    Ref<SceneObject> BroatBkObj;
    Ref<Text> BroatText;
    Ref<SceneObject> BroatTrans;
    Ref<SceneObject> RTFTip;
    Ref<Text> TextTip;
    Ref<SceneObject> ObjTextPar;
    Ref<SceneObject> ObjTextBG;

    platform::RoutineHandle PlayThread;
    bool mPlayed = false;
    float WightPix = 1080;
    float mRefrashTipTime = kDefaultTipTime;
    float mTimer = 0;
    std::string mTipInfo;
    std::string mTipKey;  // the table's text of the tip now shown
};

}  // namespace QZ::Game
