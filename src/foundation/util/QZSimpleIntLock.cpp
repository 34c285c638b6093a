/*
 * Keeps integer flags by key and makes tap locks of them. A lock lives under its key with "Lock_"
 * in front, apart from a plain flag of the same name.
 */
#include "foundation/util/QZSimpleIntLock.h"

namespace QZ::Game {
namespace {

// An empty key stays empty, so SetFlag drops it and taking that lock succeeds each time.
std::string LockFlag(const std::string& key) { return key.empty() ? key : "Lock_" + key; }

}  // namespace

std::optional<int> QZSimpleIntLock::GetFlag(const std::string& key) const {
    const auto entry = mFlagDic.find(key);
    return entry != mFlagDic.end() ? std::optional(entry->second) : std::nullopt;
}

void QZSimpleIntLock::SetFlag(const std::string& key, int flag) {
    if (!key.empty()) mFlagDic[key] = flag;
}

bool QZSimpleIntLock::CheckSetLock(const std::string& key) {
    // A missing flag is an empty optional, which compares less than a number, so a lock never
    // taken counts as free.
    if (GetFlag(LockFlag(key)) >= kHeld) return false;
    SetFlag(LockFlag(key), kHeld);
    return true;
}

bool QZSimpleIntLock::ReleaseLock(const std::string& key) {
    SetFlag(LockFlag(key), 0);
    return true;
}

}  // namespace QZ::Game
