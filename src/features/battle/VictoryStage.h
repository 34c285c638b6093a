// The stage of the victory screen: the heroine in the light in the middle of the room over the awards, rather than the
// battle's figure dimmed in its lane, and over a beaten lord's title a crown, a burst of rays and the lord's name.
#pragma once

#include <memory>
#include <string>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/routines/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace QZ::Game {

class VictoryStage : public QZVelk {
public:
    void Declare(Fields& fields) override;

    // `lord` is the shown name of the lord beaten, empty for any other fight.
    void Show(const std::string& lord);

    Ref<Image> ImgHeroine;
    Ref<SceneObject> ObjLord;
    Ref<Text> TextLord;

private:
    Routine ShowHeroine(std::string picture);

    std::string mPicture;
};

}  // namespace QZ::Game
