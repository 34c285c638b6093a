/*
 * Stores values under text keys and answers for an absent key with an empty text. Setting no value
 * removes the key, so both cases read alike. QZStrKeyValue splits its text once, into a QZJson,
 * and GetInt parses the stored text anew at each call.
 */
#include "foundation/util/SmallMaps.h"

#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"

namespace QZBase {

const std::any& QZDic::operator[](std::string_view key) const {
    // It is returned by reference and so must outlive the call. It holds an empty std::string
    // rather than nothing, so that a cast to std::string also works for a missing key.
    [[clang::no_destroy]] static const std::any missing = std::string();
    const auto entry = mAllDic.find(key);
    return entry != mAllDic.end() ? entry->second : missing;
}

void QZDic::Set(std::string_view key, std::any value) {
    // Literals and views are copied into strings of their own, since std::any would keep a bare
    // pointer that may outlive its text, and a later cast to std::string would fail.
    if (const auto* literal = std::any_cast<const char*>(&value)) value = std::string(*literal);
    if (const auto* view = std::any_cast<std::string_view>(&value)) value = std::string(*view);
    if (value.has_value()) {
        mAllDic.insert_or_assign(std::string(key), std::move(value));
    } else {
        mAllDic.erase(std::string(key));
    }
}

std::string QZJson::operator[](std::string_view key) const {
    const auto entry = mAllDic.find(key);
    return entry != mAllDic.end() ? entry->second : "";
}

void QZJson::Set(std::string_view key, std::optional<std::string> value) {
    if (value) {
        mAllDic.insert_or_assign(std::string(key), std::move(*value));
    } else {
        mAllDic.erase(std::string(key));
    }
}

int QZJson::ForEach(const std::function<void(const std::string&, const std::string&)>& action) const {
    if (action) {
        for (const auto& [key, value] : mAllDic) action(key, value);
    }
    // The count is given without an action too, so a null one merely counts.
    return static_cast<int>(mAllDic.size());
}

QZStrKeyValue::QZStrKeyValue(std::string_view text, char splitchar) : SplitChar(splitchar) {
    for (const std::string& item : platform::Split(text, std::string(1, splitchar))) {
        const auto parts = platform::Split(item, "=");
        // An item needs exactly one "=" with a name before it: of "a=1|b|=2|c=3=4" only a is kept.
        // A repeated name takes its last value.
        if (parts.size() == 2 && !parts[0].empty()) mDic.Set(parts[0], parts[1]);
    }
}

int QZStrKeyValue::GetInt(std::string_view key, int defaultvalue) const {
    return platform::ParseInt(mDic[key]).value_or(defaultvalue);
}

}  // namespace QZBase
