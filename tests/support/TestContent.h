// Makes what tests/content holds findable. The test program NEEDS test_content.
#pragma once

#include "platform/assets/Resources.h"

inline void AddTestContent() {
    platform::Resources::AddContentFolder(platform::ProgramFolder().parent_path() / "test-content");
}
