// The screen of a puzzle event: the player's current puzzle on its board, one attempt with its limits, the offer to
// undo a losing move, the paid replay of the solution, the agents, and the report of a solved puzzle. Every way out
// leads back to the main screen.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/Game.h"
#include "platform/routines/Routine.h"
#include "player/records/UserGameEventData.h"
#include "puzzle/GameMap.h"
#include "ui/views/BaseView.h"

namespace platform {
class Text;
}  // namespace platform

namespace QZ::Game {

class NotifyParams;
class PushBoxViewMapRoot;
class QZUIPanel;

class PushBoxView : public BaseView {
public:
    static constexpr char kMusic[] = "背景音乐_章节场景_解谜战斗";
    static constexpr float kFailBannerWait = 1.5f;

    void Uix_OnCloseThisView() override;
    void OnUpdateUserMoney();
    void OnUpdateLeftTime(float seconds) const;
    void OnPushBoxViewShowFail(const NotifyParams& args);
    void OnPushBoxViewShowSuccess();
    void TipCallBack(int result);
    void TryOpenAndShowPushBox();

    void Uix_OnFialFallback();
    void Uix_OnFileGiveUp() { Uix_OnCloseThisView(); }
    void Uix_OnResetMapRoot();
    void Uix_OnActiveHelper();
    void Uix_OnClickTipBtn();

    // The time text: "∞" above an hour, else whole seconds.
    static std::string TimeText(float seconds);
    bool IsFailBannerPlaying() const { return !mFailCoroutine.IsDone(); }

    int CurMapID = 0;
    GameMap* CurMap() const { return mCurMap.get(); }
    const std::optional<UserGameEventData>& CurData() const { return mCurData; }

    void Declare(Fields& fields) override;

    Ref<PushBoxViewMapRoot> MapRoot;
    Ref<QZUIPanel> FailPanel;
    Ref<QZUIPanel> SuccessPanel;
    Ref<SceneObject> RectTFFail;
    Ref<Text> TextGold;
    Ref<Text> TextTime;
    Ref<Text> TextFailCost;
    Ref<Text> TextMapShowName;

protected:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;

private:
    void OnUpdateUserMoneyArgs(const NotifyParams& /*args*/) { OnUpdateUserMoney(); }
    void OnShowSuccessArgs(const NotifyParams& /*args*/) { OnPushBoxViewShowSuccess(); }
    void StopFailBanner();
    void OnRestart();
    Routine OnInitMapShow();
    Routine GetMapSuccessLog(int curlv);
    Routine CompleteSolved();
    Routine TryCostForFailFallBack();
    Routine PlayPath1();
    Routine PlayPath1_1();
    Routine PlayPath1_2();

    std::optional<UserGameEventData> mCurData;
    std::shared_ptr<GameMap> mCurMap;
    RoutineHandle mFailCoroutine;
    RoutineHandle mTipFetch;
    bool mShown = false;
};

}  // namespace QZ::Game
