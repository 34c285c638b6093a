/*
 * Puts SDL's desktop services behind plain functions. The clipboard, the screen saver and the
 * browser are touched only when HasDesktop allows it; otherwise the variables here hold what was
 * set, so a caller still reads it back. The identifier lives in a file of the storage folder and
 * therefore changes with that folder.
 */
#include "platform/device/Device.h"

#include <algorithm>
#include <memory>

#include <SDL.h>

#include "platform/base/Crypto.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "platform/device/Storage.h"

namespace platform::Device {
namespace {

constexpr std::size_t kIdentifierLength = 32;

std::string gOwnClipboard;
ScreenSleep gScreenSleep = ScreenSleep::SystemSetting;

template <class T>
using SdlMemory = std::unique_ptr<T, decltype(&SDL_free)>;

}  // namespace

bool HasDesktop() {
    // SDL gives null while its video part is not running, which counts as no desktop.
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && driver != std::string_view("offscreen") && driver != std::string_view("dummy");
}

std::string ClipboardText() {
    if (!HasDesktop()) return gOwnClipboard;
    const SdlMemory<char> text(SDL_GetClipboardText(), SDL_free);
    return text ? ValidUtf8(text.get()) : "";
}

void SetClipboardText(std::string_view text) {
    gOwnClipboard = text;
    // SDL needs a terminated string, which a view does not promise, so it gets the copy.
    if (HasDesktop()) SDL_SetClipboardText(gOwnClipboard.c_str());
}

ScreenSleep GetScreenSleep() { return gScreenSleep; }

void SetScreenSleep(ScreenSleep sleep) {
    gScreenSleep = sleep;
    if (!HasDesktop()) return;
    if (sleep == ScreenSleep::Never) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

bool IsWebUrl(std::string_view url) {
    const std::size_t schemeEnd = url.find("://");
    const std::string scheme = ToLower(url.substr(0, schemeEnd));
    if (schemeEnd == std::string_view::npos || (scheme != "http" && scheme != "https")) return false;
    const std::string_view rest = url.substr(schemeEnd + 3);
    return !rest.empty() && rest.front() != '/' &&
           std::ranges::none_of(rest, [](unsigned char c) { return c <= ' ' || c == 0x7F; });
}

bool OpenUrl(std::string_view url) {
    if (!IsWebUrl(url)) {
        LogWarning("Not opening \"{}\": it is no web address", url);
        return false;
    }
    LogInfo("Opening {}", url);
    // Without a desktop this reports success, though nothing opens.
    return !HasDesktop() || SDL_OpenURL(std::string(url).c_str()) == 0;
}

std::string UniqueIdentifier() {
    const Path file = StorageFolder() / "device-id";
    std::string identifier = ReadTextFile(file).value_or("");
    // Only the length is checked; a missing file reads as empty and leads to a new identifier.
    if (identifier.size() == kIdentifierLength) return identifier;

    // Each byte becomes two digits, so 16 random bytes give the 32.
    identifier = ToHex(SecureRandomBytes(kIdentifierLength / 2));
    if (!WriteTextFile(file, identifier)) LogError("Cannot write {}", file.string());
    return identifier;
}

std::string Locale() {
    const SdlMemory<SDL_Locale> locales(SDL_GetPreferredLocales(), SDL_free);
    if (!locales || !locales->language) return "";
    return locales->country ? fmt::format("{}_{}", locales->language, locales->country) : locales->language;
}

}  // namespace platform::Device
