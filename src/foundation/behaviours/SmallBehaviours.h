// Behaviours that a template adds to delete or hide an object without any code of its own.
#pragma once

#include "foundation/behaviours/QZVelk.h"

namespace QZ::Game {

class AutoDelete : public QZVelk {
protected:
    void OnWake() override { Object().Destroy(); }
};

class AutoDeleteByFlag : public platform::Component {
public:
    void Declare(platform::Fields& fields) override;

    bool Delete = false;

protected:
    void OnUpdate() override;
};

class AutoDeleteByTime : public QZVelk {
public:
    void SetDeleteTime(double seconds) { mDelayTime = seconds; }
    void Declare(platform::Fields& fields) override;

protected:
    void OnUpdate() override;

private:
    double mDelayTime = 30;
};

class AlwaysHide : public QZVelk {
protected:
    void OnEnable() override { Object().SetActive(false); }
};

// The scale that an object started with.
struct ScaleData {
    platform::Ref<platform::SceneObject> Tran;
    platform::Vec3 BeginScale{1};
};

}  // namespace QZ::Game
