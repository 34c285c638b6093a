// The box that confirms a log-out, and the plain result screen of a battle.
#pragma once

#include "ui/views/BaseView.h"

namespace QZ::Game {

class ExitView : public BaseView {
public:
    void Declare(Fields& fields) override;
    void Uix_ExitGame();

private:
    void OnParams(const ViewParams& vp) override;

    Ref<SceneObject> mCanExit;
    Ref<SceneObject> mCanotExit;
};

class GameResultView : public BaseView {
public:
    void Declare(Fields& fields) override;
    void Uix_Exit();

private:
    void OnParams(const ViewParams& vp) override;
};

}  // namespace QZ::Game
