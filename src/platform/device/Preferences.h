// Small settings that outlast the run. Every change is saved at once, and a kill leaves the old file or the new.
// Any thread may use them.
#pragma once

#include <string>
#include <string_view>

namespace platform::Preferences {

// A key that is absent, or holds another type, gives the fallback.
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = "");

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);

bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();

}  // namespace platform::Preferences
