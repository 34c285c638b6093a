// The buffs on one fighter: stepped each frame, summed into its attributes and states, ticking and triggering.
#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "battle/BattleTypes.h"
#include "battle/buffs/ActorBuffBase.h"
#include "staticdata/buffs/BuffFinalData.h"

namespace QZ::Game {

class ActorBuffManager {
public:
    explicit ActorBuffManager(DungeonActor& actor) : Actor(actor) {}
    virtual ~ActorBuffManager() = default;

    virtual void Update(int msec);
    void AddBuff(const BuffAddDB& abd) { AddBuffWithData(abd); }
    void AddBuffWithData(const BuffAddDB& abd);
    // The part before ":" names the buff; level 1.
    void AddBuff(std::string_view buffstr);
    void DelBuff(int buffid, int count, BuffDelType dkind);
    void DelBuffByGroup(int group);
    void DispelDeBuff();
    void OnBattleTakeTrigger(int trigger, AtkTriggerData& atd);
    void OnDHOT(DungeonActor& actor);
    void ReCalcBuffAttr() { RefreshActorAttribute(true); }

    const BuffFinalData& BuffAttr() const { return mBuffAttr; }
    int DangerValue() const { return mDangerValueCache; }
    const std::vector<ActorBuffBase*>& ShowBuffList() const { return mShowBuffList; }
    // By id; none when absent.
    const ActorBuffBase* GetBuff(int buffid) const;
    // In insertion order.
    const std::vector<std::unique_ptr<ActorBuffBase>>& AllBuffs() const { return mBuffDic; }
    // Buffs are not serialised.
    std::nullptr_t MakeBuffByte(int, int, int) const { return nullptr; }
    bool ToMemoryStream(platform::Bytes&) const { return false; }

    DungeonActor& Actor;
    int AbnormalState = 0;
    int ImmuneState = 0;
    bool StopAutoCalcAttr = false;

private:
    void RefreshActorAttribute(bool force);
    void HandleBuffAdd(ActorBuffBase& buff);
    void HandleBuffDel(ActorBuffBase& buff);
    ActorBuffGroup* GetBuffGroup(int group, bool create);
    ActorBuffBaseList* GetBattleTakeTrigger(int kind, bool create);
    ActorBuffBase* Find(int buffid);
    void SendStat(const ActorBuffBase& buff, int add) const;

    // Buffs are walked in the order they were first added.
    std::vector<std::unique_ptr<ActorBuffBase>> mBuffDic;
    std::vector<ActorBuffBase*> mDHOTList;
    std::map<int, ActorBuffBaseList> mFastTriggerDic;
    BuffFinalData mBuffAttr;
    int mDangerValueCache = 0;
    std::map<int, ActorBuffGroup> mGroupDic;
    std::vector<ActorBuffBase*> mShowBuffList;
    std::vector<int> mDelList;
};

}  // namespace QZ::Game
