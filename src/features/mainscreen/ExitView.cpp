/*
 * Holds two small screens, one that confirms leaving the game and one that shows how a fight
 * ended. Each sets its panels when it is shown, and its button hands over to the login or dungeon
 * code.
 */
#include "features/mainscreen/ExitView.h"

#include "app/GlobalAPI.h"
#include "app/LoginMode.h"
#include "battle/records/DungeonResultRecords.h"
#include "features/battle/DungeonManager.h"
#include "platform/scene/Fields.h"

namespace QZ::Game {

REGISTER_COMPONENT(ExitView);
REGISTER_COMPONENT(GameResultView);

void ExitView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(mCanExit, mCanotExit);
    HANDLERS(Uix_ExitGame);
}

void ExitView::OnParams(const ViewParams&) {
    mCanExit->SetActive(true);
    mCanotExit->SetActive(false);
}

void ExitView::Uix_ExitGame() { API().ExitGame(LoginMode::LoginOut, "", ""); }

void GameResultView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    HANDLERS(Uix_Exit);
}

void GameResultView::OnParams(const ViewParams& vp) {
    const GameResultData* result = vp.GetData<GameResultData>();
    // Without result data this is false, so the screen falls back to the defeat panel and exactly
    // one panel shows.
    const bool win = result && result->IsWin;
    SetChildActive("PanelWin", win);
    SetChildActive("PanelFail", !win);
}

void GameResultView::Uix_Exit() { API().DungeonMgr->QuitGameInScene(0); }

}  // namespace QZ::Game
