// Small services of the machine that the game runs on. Main thread only.
#pragma once

#include <string>
#include <string_view>

namespace platform::Device {

// Whether the game has a real window. Without one (tests, scripted play) nothing reaches the user's clipboard,
// browser, key ring or speakers.
bool HasDesktop();

std::string ClipboardText();
void SetClipboardText(std::string_view text);

enum class ScreenSleep { SystemSetting, Never };
ScreenSleep GetScreenSleep();
void SetScreenSleep(ScreenSleep sleep);

// An http or https address with a host, and without spaces or control characters.
bool IsWebUrl(std::string_view url);
// In the system's browser. Refuses, with a warning, anything but a web URL.
bool OpenUrl(std::string_view url);

// 32 hexadecimal digits, made up once for each storage folder.
std::string UniqueIdentifier();
// The user's language, such as "zh_TW" or "en"; empty when unknown.
std::string Locale();

}  // namespace platform::Device
