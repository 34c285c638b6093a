// The buffs that one fighter always has, and their sum. Any thread may use it.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "staticdata/buffs/BuffStaticInfo.h"
#include "staticdata/buffs/UStaticBuff.h"

namespace QZ::Game {

class UserStaticBuffManager final : public StaticBuffOwner {
public:
    static constexpr int kAllStacks = -1;

    // One stack. A buff that is held already takes the new level, even a lower one.
    void AddBuff(BuffAddDB buff);
    // A buff that loses its last stack stays held, out of use; `kAllStacks` forgets it.
    void RemoveBuff(int buffId, int count);
    void RemoveBuff(std::string_view buffSys, int count);
    void RemoveBuffFromDic(const UStaticBuffVO& buff) override;
    // Made on first use; null for a group below 1.
    UStaticBuffGroup* GetGroup(int group);
    // Each buff in use counts once, whatever its stacks.
    BuffFinalData BuildBuffCache() const;
    void Clear();

private:
    std::shared_ptr<UStaticBuffVO> Find(int buffId) const;

    // The two locks are never held together.
    mutable std::mutex mBuffLock;
    // In the order of their adding, on which the rounding of the sum depends.
    std::vector<std::shared_ptr<UStaticBuffVO>> mAllBuffDic;
    std::mutex mGroupLock;
    std::map<int, UStaticBuffGroup> mAllGroupDic;
};

}  // namespace QZ::Game
