/*
 * Keeps distinct texts in a vector and writes the whole joined list to the preference after each
 * change, so that the stored text and the vector stay in step.
 */
#include "app/settings/SettingComListString.h"

#include <algorithm>

#include <fmt/ranges.h>

#include "app/Game.h"
#include "platform/base/Strings.h"
#include "platform/device/Preferences.h"

namespace QZ::Game {

SettingComListString::SettingComListString(std::string key) : SaveKey(std::move(key)) {
    if (!SaveKey.empty()) InitAllByString(Preferences::GetString(SaveKey));
}

void SettingComListString::InitAllByString(std::string_view str) {
    mValues.clear();
    // The text "a||b|a" gives a and b: the empty piece is dropped and the second a is already
    // held.
    for (std::string& part : Split(str, "|", EmptyPieces::Drop)) {
        if (!Holds(part)) mValues.push_back(std::move(part));
    }
    Save();
}

bool SettingComListString::Has(std::string_view str) const { return !str.empty() && Holds(str); }

void SettingComListString::Add(std::string_view str) {
    // A text already held keeps its place and costs no write.
    if (Holds(str)) return;
    mValues.emplace_back(str);
    Save();
}

void SettingComListString::Del(std::string_view str) {
    // Deleting an absent text writes nothing.
    if (std::erase(mValues, str) > 0) Save();
}

void SettingComListString::Save() const {
    if (!SaveKey.empty()) Preferences::SetString(SaveKey, MakeString());
}

std::string SettingComListString::MakeString() const { return fmt::to_string(fmt::join(mValues, "|")); }

bool SettingComListString::Holds(std::string_view str) const { return std::ranges::count(mValues, str) > 0; }

}  // namespace QZ::Game
