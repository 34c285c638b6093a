/*
 * Keeps the buffs of a group sorted by cover level, highest first, and marks all undeleted ones
 * after the first as covered. Adding and removing redo these marks under the group's lock. A count
 * of 0 only sets a flag that CurBuff skips; DeleteThis is what takes a buff out of its owner and
 * group.
 */
#include "staticdata/buffs/UStaticBuff.h"

#include <algorithm>
#include <utility>

#include "staticdata/buffs/BuffStaticInfo.h"

namespace QZ::Game {

UStaticBuffVO::UStaticBuffVO(StaticBuffOwner* owner, int buffId) : BuffMgr(owner), BuffID(buffId) {
    const BuffStaticInfo& info = BuffInfo();
    CoverGroup = info.CoverGroup;
    CoverLv = info.CoverLv;
    mMaxCount = std::max(info.MaxCount, 1);
}

const BuffStaticInfo& UStaticBuffVO::BuffInfo() const { return BuffStaticInfo::Get(BuffID); }

void UStaticBuffVO::SetCount(int count) {
    mCurCount = std::clamp(count, 0, mMaxCount);
    if (mCurCount == 0) mIsDelete = true;
}

void UStaticBuffVO::DeleteThis() {
    // Both removals can drop a shared pointer to this object, so the local one keeps it valid
    // while Group is still to be read.
    const auto keepAlive = weak_from_this().lock();
    if (BuffMgr) BuffMgr->RemoveBuffFromDic(*this);
    if (Group) Group->RemoveBuff(*this);
}

std::shared_ptr<UStaticBuffVO> UStaticBuffGroup::AddBuff(std::shared_ptr<UStaticBuffVO> buff) {
    if (!buff || buff->BuffID == 0) return buff;
    const std::scoped_lock lock(mLock);
    if (std::ranges::find(mBuffList, buff->BuffID, &UStaticBuffVO::BuffID) == mBuffList.end()) {
        mBuffList.push_back(buff);
        // Stable, so of two buffs with equal cover levels the one added first stays in front and
        // counts.
        std::ranges::stable_sort(mBuffList, UStaticBuffVO::SortByCoverLV);
    }
    CoverAllButFirst();
    buff->Group = this;
    return buff;
}

void UStaticBuffGroup::RemoveBuff(const UStaticBuffVO& buff) {
    const std::scoped_lock lock(mLock);
    std::erase_if(mBuffList, [id = buff.BuffID](const auto& listed) { return listed->BuffID == id; });
    CoverAllButFirst();
}

std::shared_ptr<UStaticBuffVO> UStaticBuffGroup::CurBuff() const {
    const std::scoped_lock lock(mLock);
    const auto first = std::ranges::find(mBuffList, false, &UStaticBuffVO::IsDelete);
    return first == mBuffList.end() ? nullptr : *first;
}

void UStaticBuffGroup::Clear() {
    const std::scoped_lock lock(mLock);
    mBuffList.clear();
}

// The caller must hold mLock: the mutex is not recursive, so locking again here would be an error.
void UStaticBuffGroup::CoverAllButFirst() {
    bool covered = false;
    for (const auto& buff : mBuffList) {
        if (!buff->IsDelete()) buff->IsBeCoverd = std::exchange(covered, true);
    }
}

}  // namespace QZ::Game
