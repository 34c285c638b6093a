// The gallery in a window of its own, which may be resized.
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
    Stage::Reset();
    return TakeScriptErrorCount() == 0 ? 0 : 1;
}
