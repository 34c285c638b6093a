// The full-screen story dialog of the current task: its pick-up dialog before it is accepted and its completion
// dialog once its targets are reached, line by line, each with a portrait or an animated companion, a name plate and
// a text or a row of choices, in front of a backdrop; then the award panel takes the claim. It follows the current
// task while it is open, so that claim, next task and next pick-up dialog play in one opening, and it starts the
// story's first fight.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/Game.h"
#include "platform/routines/Routine.h"
#include "player/records/GameTaskStatus.h"
#include "player/records/UserGameEventData.h"
#include "tables/store/GSDBField.h"
#include "ui/views/BaseView.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace QZ::Game {

class DialogViewResShow;
class QZUIPanel;
class TaskDialogViewAwardPanel;

class TaskDialogView : public BaseView {
public:
    // The story's opening task, whose acceptance leads straight into the first fight.
    static constexpr int kOpeningTaskID = 181008733;
    static constexpr float kAutoNextSeconds = 60;
    static constexpr float kClickGuardSeconds = 0.1f;
    static constexpr float kMarkerBounce = 20;

    // One entry of a dialog column: portrait, dialog key, backdrop key.
    struct DialogEntry {
        std::string Picture;
        std::string DialogKey;
        std::string BackGround;
    };
    static DialogEntry SplitEntry(std::string_view entry);
    // The dialog's entries as the table gives them, '|' separated.
    static std::vector<std::string> DialogEntries(int taskid, TabColumn column);
    // Whether the story line of this entry offers choices.
    static bool IsChoiceEntry(std::string_view entry);
    // A text is a choice line when ":;" stands after its first character.
    static bool IsChoiceText(std::string_view text);
    // The companion whose icon key is the picture name's third part: its id and icon key, or -1 and empty.
    static std::pair<int, std::string> FindHelperByPicture(std::string_view picture);

    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }
    void Declare(Fields& fields) override;

    void Uix_ClickNextDialog();
    void Uix_BtnSelAndNextDialog();
    void Uix_SkipDialog();
    void Uix_OverDialog();
    void Uix_OnGetAwardAndOverTask();
    void Uix_OnCloseThisView() override;
    void StarInitTaskFight(int chapterId);

    GameTaskState CurState() const { return mCurState; }
    int DialogsIndex() const { return mDialogsIndex; }
    const std::vector<std::string>& Dialogs() const { return mDialogs; }
    float AutoNextDialogSec() const { return mAutoNextDialogSec; }
    bool CouldClickGetAward() const { return couldClickGetAward; }
    const std::string& CurCombineResources() const { return curCombineResources; }
    // How often a backdrop set was applied, for those who watch the screen.
    int BackdropLoads() const { return mBackdropLoads; }

    Ref<QZUIPanel> PanelDialog;
    Ref<TaskDialogViewAwardPanel> PanelAward;
    Ref<Image> ImgBackGround;
    Ref<Image> ImgHalfBody;
    Ref<Text> TxtName;
    Ref<Text> TxtDialog;
    Ref<SceneObject> BtnOver;
    Ref<SceneObject> dialogObj;
    Ref<SceneObject> clickBgObj;
    Ref<SceneObject> BtnSkip;
    Ref<Text> TextTip;
    Ref<SceneObject> TFSelRoot;
    Ref<SceneObject> TFAutoNext;
    Ref<SceneObject> skeloParent;
    Ref<Image> skeloMask;
    Ref<DialogViewResShow> ResUI;

private:
    void OnWake() override;
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void OnUpdate() override;

    void OnUpdateCurTask();
    void PlayDialog(int taskid, TabColumn column);
    void ShowNextDialog(bool force);
    void SkipToOverDialog(bool showokbtn);
    void HideDialogControls();
    void CoverScreenWithScenery() const;
    void ShowAwardPanel();
    bool CanAutoAdvance() const;
    Routine PrepareDialog(std::string entry);
    Routine ShowHalfBody(std::string picture);
    Routine ReleaseClickGuard();
    Routine ClaimAward();
    Routine AcceptTask();
    Routine InitTaskFight(int chapterId);
    void CheckAddSkelo(int helperId, const std::string& iconKey, const std::string& picture);
    void ShowLine(const std::vector<std::string>& line);
    void ShowChoices(const std::string& text);
    std::string ChoiceUnderPointer() const;
    void OnEventMade(const UserGameEventData& made);
    Ref<SceneObject> NamePlate();

    std::vector<std::string> mDialogs;
    int mDialogsIndex = -1;
    // The words of the choice last taken.
    std::string mChosen;
    GameTaskState mCurState = GameTaskState::WaitPickUp;
    std::string mNextHalfPath;
    bool mLoadAndLockDialog = false;
    float mAutoNextDialogSec = kAutoNextSeconds;
    Ref<SceneObject> skeloHelperobj;
    int lastHelperId = -1;
    bool couldClickGetAward = true;
    bool couldClickNextDialog = true;
    std::string curCombineResources;
    Ref<SceneObject> mObjNameParent;
    std::optional<UserGameEventData> mFirstFight;
    int mBackdropLoads = 0;
};

}  // namespace QZ::Game
