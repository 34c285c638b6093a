/*
 * Owns the buffs of one fighter and keeps three views of them in step: the owning list, an index
 * by trigger code and the cover groups. Adding a buff stacks or creates it, files it in the
 * indexes and then recomputes the fighter's attributes. Removal takes two stages: the Del and
 * Dispel methods only lower layers, and Update later takes spent buffs out and destroys them.
 * Update also gathers the buffs due to tick, which OnDHOT then applies, so Update has to run
 * before it.
 */
#include "battle/buffs/ActorBuffManager.h"

#include "battle/BattleScene.h"
#include "battle/actors/DungeonActor.h"
#include "battle/dungeon/GameDungeon.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Numbers.h"

namespace QZ::Game {

ActorBuffBase* ActorBuffManager::Find(int buffid) {
    for (const auto& buff : mBuffDic) {
        if (buff->BuffID == buffid) return buff.get();
    }
    return nullptr;
}

const ActorBuffBase* ActorBuffManager::GetBuff(int buffid) const {
    return const_cast<ActorBuffManager*>(this)->Find(buffid);
}

void ActorBuffManager::AddBuff(std::string_view buffstr) {
    const std::string_view head = buffstr.substr(0, buffstr.find(':'));
    if (head.empty()) return;
    AddBuffWithData(BuffAddDB::Get(QZBase::StringEx::ToInt(head), 1));
}

void ActorBuffManager::AddBuffWithData(const BuffAddDB& abd) {
    if (abd.BuffID == 0) return;
    const BuffStaticInfo& info = BuffStaticInfo::Get(abd.BuffID);
    if (info.BuffID == 0 || info.SKey.empty()) return;
    ActorBuffBase* buff = Find(abd.BuffID);
    if (buff) {
        // A repeated add takes the new level even if it is lower, gains one layer up to the
        // maximum and starts its time again.
        buff->BuffEnhanceLevel = abd.Level;
        buff->AddCount(1);
        buff->ResetTime();
    } else {
        auto made = std::make_unique<ActorBuffBase>();
        made->Init(abd.BuffID);
        made->BuffEnhanceLevel = abd.Level;
        // Each buff has its own allocation, so the plain pointers kept by the indexes stay valid
        // when the vector grows or closes a gap.
        buff = mBuffDic.emplace_back(std::move(made)).get();
    }
    SendStat(*buff, 1);
    // This must precede the refresh: joining a cover group may hide this buff or another one, and
    // hidden buffs do not count towards attributes. On a repeated add the indexes refuse the
    // duplicate, while the scene is told again.
    HandleBuffAdd(*buff);
    RefreshActorAttribute(false);
}

void ActorBuffManager::SendStat(const ActorBuffBase& buff, int add) const {
    const int flag = Actor.Dungeon ? Actor.Dungeon->RFIFlag() : 0;
    if (flag == 0 || !Battle().ToStat) return;
    Battle().ToStat("RFI", {{"FK", flag},
                            {"Nick", Actor.Nick()},
                            {"Kind", 2},
                            {"Add", add},
                            {"BID", buff.BuffID},
                            {"BLayer", buff.CurCount()}});
}

void ActorBuffManager::HandleBuffAdd(ActorBuffBase& buff) {
    // A buff with two records of the same trigger is filed once under it; its own handler then
    // walks both records.
    buff.ForEachTriggerKind([&](int kind) { GetBattleTakeTrigger(kind, true)->AddBuff(&buff); });
    if (buff.BInfo->CoverGroup != 0) GetBuffGroup(buff.BInfo->CoverGroup, true)->AddBuff(&buff);
    if (Battle().Scene) Battle().Scene->HandleBuffAdd(Actor, buff);
}

void ActorBuffManager::HandleBuffDel(ActorBuffBase& buff) {
    buff.ForEachTriggerKind([&](int kind) {
        if (ActorBuffBaseList* list = GetBattleTakeTrigger(kind, false)) list->DelBuff(&buff);
    });
    // The group keeps its other buffs hidden until it gets another one.
    if (ActorBuffGroup* group = GetBuffGroup(buff.BInfo->CoverGroup, false)) group->DelBuff(&buff);
    SendStat(buff, -1);
    if (Battle().Scene) Battle().Scene->HandleBuffDelete(Actor, buff);
}

ActorBuffGroup* ActorBuffManager::GetBuffGroup(int group, bool create) {
    if (group == 0) return nullptr;
    const auto found = mGroupDic.find(group);
    if (found != mGroupDic.end()) return &found->second;
    // Map nodes do not move, so a returned pointer stays valid while other groups are created.
    return create ? &mGroupDic[group] : nullptr;
}

ActorBuffBaseList* ActorBuffManager::GetBattleTakeTrigger(int kind, bool create) {
    const auto found = mFastTriggerDic.find(kind);
    if (found != mFastTriggerDic.end()) return &found->second;
    return create ? &mFastTriggerDic[kind] : nullptr;
}

void ActorBuffManager::Update(int msec) {
    mDHOTList.clear();
    mShowBuffList.clear();
    mDelList.clear();
    for (const auto& buff : mBuffDic) {
        buff->Update(msec);
        if (buff->CurCount() >= 1 && buff->TimeLeft >= 1) {
            // A hidden buff has already lost time above, so it can run out while covered, but it
            // neither ticks nor shows.
            if (buff->IsHide) continue;
            if (buff->IsDHOT()) mDHOTList.push_back(buff.get());
            if (buff->BInfo->IsShowIconOrEffect) mShowBuffList.push_back(buff.get());
        } else {
            mDelList.push_back(buff->BuffID);
        }
    }
    bool removed = false;
    // Ids are collected first because erasing during the walk above would invalidate its
    // iterators.
    for (const int id : mDelList) {
        const auto at = std::find_if(mBuffDic.begin(), mBuffDic.end(), [id](const auto& b) { return b->BuffID == id; });
        if (at == mBuffDic.end()) continue;
        // Ownership moves to this local so that the buff outlives its removal from the indexes and
        // the notice to the scene; it is destroyed at the end of the round.
        std::unique_ptr<ActorBuffBase> buff = std::move(*at);
        mBuffDic.erase(at);
        HandleBuffDel(*buff);
        removed = true;
    }
    if (removed) RefreshActorAttribute(false);
}

void ActorBuffManager::RefreshActorAttribute(bool force) {
    // While StopAutoCalcAttr is set, adds and removals leave the sums stale until ReCalcBuffAttr
    // forces a pass.
    if (!force && StopAutoCalcAttr) return;
    mBuffAttr.Clear();
    AbnormalState = 0;
    ImmuneState = 0;
    for (const auto& buff : mBuffDic) {
        if (!buff->IsBuffAlive()) continue;
        AbnormalState |= buff->AbnormalState();
        ImmuneState |= buff->ImmuneState();
        buff->AddCalc(mBuffAttr);
    }
    const int f = mBuffAttr.Fixed(201);
    const float p = mBuffAttr.Percent(201);
    // A fixed value of 200 with a percentage of 0.25 gives 250; without a fixed value the
    // percentage has no effect.
    mDangerValueCache = f == 0 ? 0 : platform::ToInt((1 + p) * static_cast<float>(f));
    Actor.RefreshActorAttribute();
}

void ActorBuffManager::DelBuff(int buffid, int count, BuffDelType dkind) {
    if (count <= 0) return;
    ActorBuffBase* buff = Find(buffid);
    if (!buff || (dkind == BuffDelType::Dispel && buff->HasFlag(BUFFKind::不能驱散))) return;
    // The entry stays in mBuffDic even when this spends it, so code that is walking the buffs is
    // not disturbed.
    buff->AddCount(-count);
}

void ActorBuffManager::DelBuffByGroup(int group) {
    if (ActorBuffGroup* found = GetBuffGroup(group, false)) found->DelAllBuff();
}

void ActorBuffManager::DispelDeBuff() {
    for (const auto& buff : mBuffDic) {
        if (buff->HasFlag(BUFFKind::减益BUFF) && !buff->HasFlag(BUFFKind::不能驱散)) {
            buff->AddCount(-ActorBuffBase::MaxAppendCount);
        }
    }
}

void ActorBuffManager::OnBattleTakeTrigger(int trigger, AtkTriggerData& atd) {
    const auto found = mFastTriggerDic.find(trigger);
    if (found == mFastTriggerDic.end()) return;
    // Set before the list runs, because the buffs read it as their owner. The fighter must already
    // be held by a shared pointer.
    atd.Me = Actor.shared_from_this();
    found->second.OnBattleTakeTrigger(trigger, atd);
}

void ActorBuffManager::OnDHOT(DungeonActor& actor) {
    // Taking the list out means a second call before the next Update finds nothing and cannot tick
    // the same buffs twice.
    const std::vector<ActorBuffBase*> due = std::move(mDHOTList);
    mDHOTList.clear();
    for (ActorBuffBase* buff : due) {
        // The countdown restarts at the full interval and drops any overshoot: at -30 with an
        // interval of 1000 it becomes 1000, not 970.
        buff->DHOTTime = buff->BInfo->DHOTInterval;
        buff->OnDHOT(actor);
    }
}

}  // namespace QZ::Game
