/*
 * Answers from a map in memory and turns to libsecret only for what the map does not know yet. Get
 * fills the map at the first question for a folder and key; Set writes the map first and the key
 * ring second. Both pass the library's error to NoteOutcome, whose flag makes HasKeyRing false
 * from then on, so that the map alone serves the rest of the run.
 */
#include "platform/device/Credentials.h"

#include <map>

#include <libsecret/secret.h>

#include "platform/base/Log.h"
#include "platform/device/Device.h"
#include "platform/device/Storage.h"

namespace platform::Credentials {
namespace {

const SecretSchema kSchema{
    .name = "game.emberroad.Credential",
    .flags = SECRET_SCHEMA_NONE,
    .attributes = {{"storage", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"key", SECRET_SCHEMA_ATTRIBUTE_STRING}},
};

// By storage folder and key.
std::map<std::pair<Path, std::string>, std::string> gKnown;
bool gKeyRingFailed = false;

bool HasKeyRing() { return Device::HasDesktop() && !gKeyRingFailed; }

// Each try may block for long, so the first failure is the last.
void NoteOutcome(GError* error) {
    if (!error) return;
    LogWarning("No key ring, so passwords are not remembered: {}", error->message);
    g_error_free(error);
    gKeyRingFailed = true;
}

std::string LookUp(const Path& storage, const std::string& key) {
    GError* error = nullptr;
    gchar* found =
        secret_password_lookup_sync(&kSchema, nullptr, &error, "storage", storage.c_str(), "key", key.c_str(), nullptr);
    NoteOutcome(error);
    // The result is null both for a missing entry and after an error, and either way the answer is
    // empty. The text is copied because the library's buffer is freed next.
    const std::string secret = found ? found : "";
    secret_password_free(found);
    return secret;
}

}  // namespace

std::string Get(const std::string& key) {
    const Path storage = StorageFolder();
    // A new pair starts as an empty string, so a miss is remembered as well and the key ring is
    // not asked again for it.
    const auto [entry, added] = gKnown.try_emplace({storage, key});
    if (added && HasKeyRing()) entry->second = LookUp(storage, key);
    return entry->second;
}

void Set(const std::string& key, const std::string& secret) {
    const Path storage = StorageFolder();
    gKnown[{storage, key}] = secret;
    if (!HasKeyRing()) return;

    GError* error = nullptr;
    if (secret.empty()) {
        secret_password_clear_sync(&kSchema, nullptr, &error, "storage", storage.c_str(), "key", key.c_str(), nullptr);
    } else {
        secret_password_store_sync(&kSchema, SECRET_COLLECTION_DEFAULT, "Emberroad", secret.c_str(), nullptr, &error,
                                   "storage", storage.c_str(), "key", key.c_str(), nullptr);
    }
    NoteOutcome(error);
}

}  // namespace platform::Credentials
