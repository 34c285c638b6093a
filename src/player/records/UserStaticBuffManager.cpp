/*
 * Keeps the player's static buffs in a list with one entry per id, and hands new ones to a cover
 * group as well. Adding an id that is already held raises its count instead of making a second
 * entry. The list and the groups have a lock each, and the code here never holds both at once.
 */
#include "player/records/UserStaticBuffManager.h"

#include <algorithm>

#include "foundation/util/StringEx.h"

namespace QZ::Game {

void UserStaticBuffManager::AddBuff(BuffAddDB buff) {
    // An id of 0 stands for no buff.
    if (buff.BuffID == 0) return;
    if (const auto held = Find(buff.BuffID)) {
        held->SetCount(held->Count() + 1);
        // The newest level replaces the old one, even when it is lower.
        held->BuffEnhanceLevel = buff.Level;
        return;
    }

    const auto added = std::make_shared<UStaticBuffVO>(this, buff.BuffID);
    added->BuffEnhanceLevel = std::max(buff.Level, 0);
    if (UStaticBuffGroup* group = GetGroup(added->CoverGroup)) group->AddBuff(added);

    const std::scoped_lock lock(mBuffLock);
    // `Find` has released the lock since its search, so another thread may have added the same id.
    // The second look, under the lock that also covers the insertion, keeps the ids unique.
    if (std::ranges::count(mAllBuffDic, buff.BuffID, &UStaticBuffVO::BuffID) == 0) mAllBuffDic.push_back(added);
}

void UserStaticBuffManager::RemoveBuff(int buffId, int count) {
    const auto held = Find(buffId);
    if (!held) return;
    // Any other count below 1 changes nothing.
    if (count == kAllStacks) {
        held->DeleteThis();
    } else if (count > 0) {
        held->SetCount(held->Count() - count);
    }
}

void UserStaticBuffManager::RemoveBuff(std::string_view buffSys, int count) {
    RemoveBuff(QZBase::StringEx::ToInt(buffSys), count);
}

void UserStaticBuffManager::RemoveBuffFromDic(const UStaticBuffVO& buff) {
    const std::scoped_lock lock(mBuffLock);
    // The match is by address, so a different object with the same id stays in the list.
    std::erase_if(mAllBuffDic, [&](const auto& held) { return held.get() == &buff; });
}

UStaticBuffGroup* UserStaticBuffManager::GetGroup(int group) {
    // Numbers below 1 mean that the buff belongs to no group.
    if (group < 1) return nullptr;
    const std::scoped_lock lock(mGroupLock);
    // A group is made when first asked for. The pointer must not be used after `Clear`, which
    // destroys the groups.
    return &mAllGroupDic.try_emplace(group, group, this).first->second;
}

BuffFinalData UserStaticBuffManager::BuildBuffCache() const {
    BuffFinalData sum;
    const std::scoped_lock lock(mBuffLock);
    for (const auto& buff : mAllBuffDic) {
        // Buffs that are held but not in use add nothing to the sum.
        if (buff->IsInUse()) buff->BuffInfo().AddCalc(sum, buff->BuffEnhanceLevel, false, 1);
    }
    return sum;
}

void UserStaticBuffManager::Clear() {
    {
        // The inner block releases this lock before the next is taken.
        const std::scoped_lock lock(mBuffLock);
        mAllBuffDic.clear();
    }
    const std::scoped_lock lock(mGroupLock);
    mAllGroupDic.clear();
}

std::shared_ptr<UStaticBuffVO> UserStaticBuffManager::Find(int buffId) const {
    const std::scoped_lock lock(mBuffLock);
    const auto held = std::ranges::find(mAllBuffDic, buffId, &UStaticBuffVO::BuffID);
    // The shared pointer keeps the buff alive for the caller, even if it leaves the list once the
    // lock is released.
    return held == mAllBuffDic.end() ? nullptr : *held;
}

}  // namespace QZ::Game
