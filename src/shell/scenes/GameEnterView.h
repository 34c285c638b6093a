// The cover of a scene switch. Only the scene manager closes it.
#pragma once

#include <string>

#include "ui/scenes/GameEnterData.h"
#include "ui/views/BaseView.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace QZ::Game {

class GameEnterView : public BaseView {
public:
    void OnInit(const GameEnterData& data) const;
    void SetProcess(float val) const;

    bool CanAutoClose() const override { return false; }
    void Declare(Fields& fields) override;

private:
    void OnParams(const ViewParams& vp) override;
    void OnViewActive() override;
    Routine ShowLoading() const;

    Ref<Text> TextTips;
    Ref<Image> BKImg;
    Ref<Image> LoadingImg;
    float MinWaitSec = 3;
    Ref<SceneObject> ObjUIEffect;
    Ref<SceneObject> ObjLoadingBar;
};

}  // namespace QZ::Game
