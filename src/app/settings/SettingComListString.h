// A set of texts that saves itself under one preference key, as "a|b", in the order they were added.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace QZ::Game {

class SettingComListString {
public:
    // With an empty key nothing is loaded or saved.
    explicit SettingComListString(std::string key = "");

    void InitAllByString(std::string_view str);
    bool IsEmpty() const { return mValues.empty(); }
    // Always false for the empty text.
    bool Has(std::string_view str) const;
    void Add(std::string_view str);
    void Del(std::string_view str);
    void Save() const;
    std::string MakeString() const;

    std::string SaveKey;

private:
    bool Holds(std::string_view str) const;

    std::vector<std::string> mValues;
};

}  // namespace QZ::Game
