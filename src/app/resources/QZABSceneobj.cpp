/*
 * Gives back the object's one bundle reference on destruction, unless the resource manager is
 * already gone.
 */
#include "app/resources/QZABSceneobj.h"

#include "app/GlobalAPI.h"
#include "app/resources/ResourcesManager.h"

namespace QZ::Game {

void QZABSceneobj::OnDestroy() {
    if (GlobalAPI::Exists() && API().ResMgr) API().ResMgr->DecReferenced(ABResFilename);
}

}  // namespace QZ::Game
