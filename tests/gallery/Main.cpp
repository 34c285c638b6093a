// The gallery in a window of its own, which may be resized.
#include "app/GlobalAPI.h"
#include "platform/device/Engine.h"
#include "platform/scene/Stage.h"
#include "tests/support/TestContent.h"

int main() {
    using namespace platform;
    Guarded([] {
        Engine::OpenWindow("Gallery", 540, 960);
        AddTestContent();
        Stage::LoadScene("Gallery");
        Engine::Run();
    });
    QZ::Game::GlobalAPI::Shutdown();
    return TakeScriptErrorCount() == 0 ? 0 : 1;
}
