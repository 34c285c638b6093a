// Groups that come into being when they are first mentioned, and then stay at the same address.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace QZ::Game {

// A `Group` is made from its name. Any thread may ask.
template <class Group>
class GroupRegistry {
public:
    Group& Get(std::string_view name) {
        const std::scoped_lock lock(mLock);
        if (const auto group = mDic.find(name); group != mDic.end()) return group->second;
        return mDic.try_emplace(std::string(name), std::string(name)).first->second;
    }

private:
    std::mutex mLock;
    std::map<std::string, Group, std::less<>> mDic;
};

}  // namespace QZ::Game
