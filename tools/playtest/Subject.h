// What is being played: how it starts, and what its screens are.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Files.h"
#include "platform/scene/SceneObject.h"

namespace playtest {

struct Options {
    // HOST:PORT; empty for a local server of its own.
    std::string Center;
    // Empty for a folder that lasts for this run.
    platform::Path Data;
    std::string Language;
    int Width = 540;
    int Height = 960;
    unsigned Seed = 1;
    // A scene of the test content, to be played in place of the game.
    std::string Scene;
};

class Subject {
public:
    virtual ~Subject() = default;

    // By default, when an active object has that name.
    virtual bool IsOpen(std::string_view screen) const;
    // By default, the active children of the outermost canvases.
    virtual std::vector<platform::Ref<platform::SceneObject>> OpenScreens() const;
};

// Throws when it cannot be started.
std::unique_ptr<Subject> StartSubject(const Options& options);

}  // namespace playtest
