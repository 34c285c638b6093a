// The area entry screen: the server that the player is about to enter, the choice of another, the daily notice and
// the enter button, which logs the account out and in again aiming at that server.
#pragma once

#include <string>

#include "platform/routines/Routine.h"
#include "ui/views/BaseView.h"

namespace platform {
class InputField;
class Text;
class Toggle;
}  // namespace platform

namespace QZ::Game {

class SvrAreaView : public BaseView {
public:
    void Declare(Fields& fields) override;

    void SelSvrGroupFuns(const std::string& sid);
    void DoEnterGame();
    void SetShowNotice();

    std::string SID;
    int UID = 0;
    int isOpen = 0;
    int serverState = 0;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void OnViewStart() override;

    void SetSupportNoticeShowState();
    void CheckShowNotice();
    void ShowServer();
    void ClickAgeTipBtn();
    void OnClickEnterGame();
    void DoClickEnterGame();
    void OnAntiAddictionSuccess() { DoEnterGame(); }
    void OnResetAreaViewClickState() { couldClickEnterGame = true; }
    void OnClickSelectArea();
    Routine OpenSvrGroupView();
    void Uix_OnClickNoticeBtn() { SetShowNotice(); }
    void Uix_OnClickSupportBtn();
    void DoExitGame();

    Ref<Text> areaText;
    Ref<SceneObject> fullTextObj;
    Ref<SceneObject> noticeBtnObj;
    Ref<SceneObject> supportBtnObj;
    Ref<SceneObject> tipAgeContent;

    bool canClickArea = true;
    bool isOpenNotice = false;
    bool ageTipIsOpen = false;
    bool couldClickEnterGame = true;
    RoutineHandle mSelectArea;
};

}  // namespace QZ::Game
