/*
 * Writes out what stands on each open screen when called: the visible texts, then the spots that
 * can be tapped. Lines are gathered by screen first, so that the report follows the order of the
 * open screens.
 */
#include <map>

#include "platform/base/Strings.h"
#include "tools/playtest/Runner.h"

namespace playtest {

std::string Dump(const Subject& subject) {
    const auto screens = subject.OpenScreens();
    // By screen; what lies on none is under null.
    std::map<const SceneObject*, std::string> lines;
    const auto screenOf = [&](const SceneObject* object) {
        while (object && std::ranges::count(screens, object, &Ref<SceneObject>::Get) == 0)
            object = object->ParentPointer();
        return object;
    };

    for (const auto& text : VisibleTexts()) {
        const std::string words = platform::ReplaceAll(text->PlainText(), "\n", "\\n");
        lines[screenOf(&text->Object())] += fmt::format("  text \"{}\"\n", words);
    }
    for (const Spot& spot : Tappables()) {
        const SceneObject* screen = screenOf(spot.Object.Get());
        // What lies above the screen is cut from the path: a parent path of 5 characters drops 6,
        // the separator included.
        const std::size_t above = screen && screen->Parent() ? PathOf(*screen->Parent()).size() + 1 : 0;
        lines[screen] += fmt::format("  tap {}\n", PathOf(*spot.Object).substr(above));
    }

    std::string dump;
    for (const auto& screen : screens) dump += fmt::format("screen {}\n{}", screen->Name(), lines[screen.Get()]);
    // Asked before the lookup, which would itself add the entry.
    return lines.contains(nullptr) ? dump + "elsewhere\n" + lines[nullptr] : dump;
}

}  // namespace playtest
