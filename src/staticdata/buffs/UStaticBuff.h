// The buffs that a monster or a pet always has, and the cover groups in which only the highest of them counts.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

namespace QZ::Game {

struct BuffStaticInfo;
class UStaticBuffGroup;
class UStaticBuffVO;

// What `UserStaticBuffManager` is to its buffs. It owns the groups, and outlives them and the buffs.
class StaticBuffOwner {
public:
    virtual void RemoveBuffFromDic(const UStaticBuffVO& buff) = 0;

protected:
    ~StaticBuffOwner() = default;
};

// Made with `std::make_shared`: its owner and its group both hold it.
class UStaticBuffVO : public std::enable_shared_from_this<UStaticBuffVO> {
public:
    UStaticBuffVO(StaticBuffOwner* owner, int buffId);

    const BuffStaticInfo& BuffInfo() const;
    bool IsInUse() const { return !mIsDelete && !IsBeCoverd; }
    bool IsDelete() const { return mIsDelete; }
    int Count() const { return mCurCount; }
    // At most the buff's stacks. Below 1 the buff is deleted, for good.
    void SetCount(int count);
    // Takes it from its owner and its group, which may be the end of it.
    void DeleteThis();

    // Whether `a` comes before `b` in a group.
    static bool SortByCoverLV(const std::shared_ptr<UStaticBuffVO>& a, const std::shared_ptr<UStaticBuffVO>& b) {
        return a->CoverLv > b->CoverLv;
    }

    UStaticBuffGroup* Group = nullptr;
    StaticBuffOwner* BuffMgr;
    bool IsBeCoverd = false;
    int BuffID;
    int CoverGroup;
    int CoverLv;
    int BuffEnhanceLevel = 0;

private:
    bool mIsDelete = false;
    int mMaxCount;
    int mCurCount = 1;
};

class UStaticBuffGroup {
public:
    UStaticBuffGroup(int group, StaticBuffOwner* owner) : Group(group), BuffMgr(owner) {}

    // Gives `buff` back. It is not listed if one with its `BuffID` already is.
    std::shared_ptr<UStaticBuffVO> AddBuff(std::shared_ptr<UStaticBuffVO> buff);
    // Removes the one with its `BuffID`, and uncovers the next.
    void RemoveBuff(const UStaticBuffVO& buff);
    // The highest that is not deleted, or null.
    std::shared_ptr<UStaticBuffVO> CurBuff() const;
    void Clear();

    int Group;
    StaticBuffOwner* BuffMgr;

private:
    void CoverAllButFirst();

    mutable std::mutex mLock;
    std::vector<std::shared_ptr<UStaticBuffVO>> mBuffList;
};

}  // namespace QZ::Game
