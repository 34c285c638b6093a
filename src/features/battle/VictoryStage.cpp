/*
 * Shows the victory screen's lord title only when a name is given, then starts a routine that
 * loads the half-body picture for the user's class. The image stays hidden while that routine
 * waits and appears only once a sprite has arrived.
 */
#include "features/battle/VictoryStage.h"

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "app/resources/QZImageSpriteMonitor.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "staticdata/constants/GameConstants.h"
#include "ui/text/Lan.h"

namespace QZ::Game {

REGISTER_COMPONENT(VictoryStage);

void VictoryStage::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ImgHeroine, ObjLord, TextLord);
}

void VictoryStage::Show(const std::string& lord) {
    if (ObjLord) ObjLord->SetActive(!lord.empty());
    if (TextLord && !lord.empty()) TextLord->SetText(Lan::Format("击败首领：{0}", lord));
    if (ImgHeroine) StartRoutine(ShowHeroine(DEFUserWork::GetDefWorkHalfBody(API().MyUser->Work)));
}

// The picture of her class, as the story's dialogs show her; loaded once for as long as the screen lives.
Routine VictoryStage::ShowHeroine(std::string picture) {
    if (picture == mPicture) co_return;
    mPicture = picture;
    ImgHeroine->Object().SetActive(false);
    std::shared_ptr<Sprite> sprite;
    co_await LoadManager::AsyncLoadHalfBody(picture,
                                            [&sprite](std::shared_ptr<Sprite> loaded) { sprite = std::move(loaded); });
    // A later call with another class may have changed mPicture during the wait; the older load
    // then drops its sprite instead of covering the newer one.
    if (!sprite || picture != mPicture) co_return;
    ImageEx::SetHalfBodySprite(ImgHeroine, sprite);
    ImgHeroine->Object().SetActive(true);
}

}  // namespace QZ::Game
