// Named flags, and click locks made of them. It refuses a second tap; it is not a lock between threads.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace QZ::Game {

// An empty key is never stored, and so never locked.
class QZSimpleIntLock {
public:
    // A flag of at least this is a lock that is held.
    static constexpr int kHeld = 100;

    std::optional<int> GetFlag(const std::string& key) const;
    void SetFlag(const std::string& key, int flag);
    void RemoveFlag(const std::string& key) { mFlagDic.erase(key); }

    // Takes the lock; false if it is held already.
    bool CheckSetLock(const std::string& key);
    bool ReleaseLock(const std::string& key);

private:
    std::map<std::string, int> mFlagDic;
};

}  // namespace QZ::Game
