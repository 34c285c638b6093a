// Behaviours that a template adds for one small effect, such as deleting or hiding its object.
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

class FPSShow : public QZVelk {
protected:
    void OnStart() override;
};

// The scale that an object started with.
struct ScaleData {
    platform::Ref<platform::SceneObject> Tran;
    platform::Vec3 BeginScale{1};
};

}  // namespace QZ::Game
