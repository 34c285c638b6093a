// Small maps by text in which a missing key reads as the empty text. Each is for one thread at a time.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace QZBase {

// Values of any type.
class QZDic {
public:
    const std::any& operator[](std::string_view key) const;
    // An empty std::any removes the key. A string literal is stored as a std::string.
    void Set(std::string_view key, std::any value);

private:
    std::map<std::string, std::any, std::less<>> mAllDic;
};

// Texts.
class QZJson {
public:
    std::string operator[](std::string_view key) const;
    // None removes the key.
    void Set(std::string_view key, std::optional<std::string> value);
    // Gives the number of pairs.
    int ForEach(const std::function<void(const std::string& key, const std::string& value)>& action) const;

private:
    std::map<std::string, std::string, std::less<>> mAllDic;
};

// The pairs of a text such as "a=1|b=2".
class QZStrKeyValue {
public:
    QZStrKeyValue() = default;
    explicit QZStrKeyValue(std::string_view text, char splitchar = '|');

    std::string operator[](std::string_view key) const { return mDic[key]; }
    int GetInt(std::string_view key, int defaultvalue) const;

    char SplitChar = '|';

private:
    QZJson mDic;
};

}  // namespace QZBase
