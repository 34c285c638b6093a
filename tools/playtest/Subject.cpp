#include "tools/playtest/Subject.h"

#include "foundation/util/QZRandom.h"
#include "platform/animation/SceneRandom.h"
#include "platform/assets/Resources.h"
#include "platform/scene/Stage.h"
#include "platform/ui/Canvas.h"

namespace playtest {
namespace {

using namespace platform;

bool HasActive(const SceneObject& parent, std::string_view name) {
    return std::ranges::any_of(parent.OwnedChildren(), [name](const auto& child) {
        return child->IsActive() && (child->Name() == name || HasActive(*child, name));
    });
}

std::unique_ptr<Subject> StartScene(const std::string& name) {
    Resources::AddContentFolder(ProgramFolder().parent_path() / "test-content");
    if (!Resources::TryFindAny("scenes/" + name)) throw std::runtime_error("there is no scene " + name);
    Stage::LoadScene(name);
    return std::make_unique<Subject>();
}

}  // namespace

bool Subject::IsOpen(std::string_view screen) const { return HasActive(Stage::Root(), screen); }

std::vector<Ref<SceneObject>> Subject::OpenScreens() const {
    std::vector<Ref<SceneObject>> screens;
    for (const auto& canvas : Stage::Root().GetAllInChildren<Canvas>(Hidden::Skip)) {
        if (&canvas->Root() != canvas.Get()) continue;
        std::ranges::copy_if(canvas->Object().Children(), std::back_inserter(screens),
                             [](const auto& child) { return child->IsActive(); });
    }
    return screens;
}

std::unique_ptr<Subject> StartSubject(const Options& options) {
    SeedSceneRandom(options.Seed);
    QZBase::QZRandom::Seed(options.Seed);
    // TODO(app): start the game when no scene is named
    return StartScene(options.Scene.empty() ? "Gallery" : options.Scene);
}

}  // namespace playtest
