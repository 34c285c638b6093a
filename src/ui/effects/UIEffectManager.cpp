/*
 * Hands out timed effects and takes them back for reuse. Both load methods ask the pool by name
 * first and load a prefab only if it has none; HandOut then makes sure the object carries a
 * QZUIEffect and starts it if asked. The effect counts down its own lifetime and, at zero, returns
 * through the manager to the pool. OnInit must run before any load, since it creates the pool.
 */
#include "ui/effects/UIEffectManager.h"

#include "app/resources/LoadManager.h"
#include "platform/render/Graphic.h"
#include "platform/routines/Time.h"

namespace QZ::Game {
namespace {

std::string PathOf(const std::string& name) { return "prefibs/sceneeff/" + name; }

// The pool finds an effect again by its name.
Ref<SceneObject> Prepare(const Ref<SceneObject>& fresh, const std::string& name, bool defaultscale) {
    if (!fresh) return {};
    fresh->SetName(name);
    fresh->SetLocalPosition(Vec3(0));
    // With defaultscale the prefab keeps the scale it was loaded with.
    if (!defaultscale) fresh->SetLocalScale(1);
    return fresh;
}

Ref<QZUIEffect> HandOut(SceneObject& object, bool autoplay, int milsec) {
    const auto effect = object.GetOrAdd<QZUIEffect>();
    // Without autoplay neither the lifetime nor the visibility is touched, and the caller starts
    // the effect with ResetEffectTime.
    if (autoplay && milsec > 0) effect->ResetEffectTime(milsec);
    if (autoplay) effect->SetShow(true);
    return effect;
}

}  // namespace

void QZUIEffect::ResetEffectTime(int msec) {
    mLifeTime = static_cast<float>(msec) / 1000;
    SetShow(true);
}

void QZUIEffect::DestroyNow() {
    // Returns the effect to the pool instead of destroying it; the checks cover a shutdown in
    // which the application or manager has already gone.
    if (GlobalAPI::Exists() && API().UIEffMgr) API().UIEffMgr->OnEffectDestroy(this);
}

void QZUIEffect::ResetPosToZero() const {
    // The offset passes to the children, so they stay in place if this object is neither rotated
    // nor scaled: from 10 with a child at 5, the child goes to 15.
    const Vec3 offset = Object().LocalPosition();
    Object().SetLocalPosition(Vec3(0));
    for (const auto& child : Object().Children()) child->SetLocalPosition(child->LocalPosition() + offset);
}

void QZUIEffect::CheckChgAllChildRenderOrder(int chgrenderqueue) {
    // Only the difference from the last value is applied: 5 and then 8 shifts by 3, and 8 again
    // does nothing. This keeps the children's order among themselves.
    const int shift = chgrenderqueue - std::exchange(mAddChgRenderQueue, chgrenderqueue);
    if (shift == 0) return;
    for (const auto& graphic : Object().GetAllInChildren<Graphic>())
        graphic->SetSortingOrder(graphic->SortingOrder() + shift);
}

void QZUIEffect::OnUpdate() {
    mLifeTime -= Time::Delta();
    if (mLifeTime <= 0) DestroyNow();
}

UIEffectManager::~UIEffectManager() {
    if (EffPool) EffPool->Object().DestroyNow();
}

void UIEffectManager::OnInit() {
    if (EffPool) return;
    const auto root = SceneObject::Create("AAAAAAUIEffRoot");
    // The pool has to outlast scene changes, as the manager goes on using it.
    root->KeepAcrossScenes();
    EffPool = root->Add<ObjectPoolByName>();
}

Ref<QZUIEffect> UIEffectManager::LoadEffect(const std::string& name, const Ref<SceneObject>& tfparent, bool autoplay,
                                            int milsec, bool defaultscale) const {
    auto object = EffPool->GameCreateGObj(name, tfparent, nullptr);
    if (!object) object = Prepare(LoadManager::LoadSceneobj(PathOf(name), tfparent), name, defaultscale);
    return object ? HandOut(*object, autoplay, milsec) : nullptr;
}

// Name, handler and parent are taken by value because the load's callback refers to them in the
// routine's frame after the caller has moved on.
Routine UIEffectManager::AsyncLoadEffect(std::string name, Handler<Ref<QZUIEffect>> action, Ref<SceneObject> tfparent,
                                         bool autoplay, int milsec) const {
    if (!action) co_return;
    // A pooled effect reaches the handler without waiting for a load.
    if (const auto pooled = EffPool->GameCreateGObj(name, tfparent, nullptr))
        co_return action(HandOut(*pooled, autoplay, milsec));
    co_await LoadManager::AsyncLoadSceneobj(PathOf(name), tfparent, [&](const Ref<SceneObject>& fresh) {
        action(HandOut(*Prepare(fresh, name, false), autoplay, milsec));
    });
}

void UIEffectManager::OnEffectDestroy(const Ref<QZUIEffect>& eff) const {
    // A cell that lets its effect go as the game shuts down may find the pool gone before it.
    if (!eff || !EffPool) return;
    eff->SetShow(false);
    EffPool->PutTransform(eff->Object());
}

}  // namespace QZ::Game
