// One buff on one fighter, and the ordered lists and cover groups that hold buffs.
#pragma once

#include <climits>
#include <functional>
#include <vector>

#include "battle/BattleTypes.h"
#include "staticdata/buffs/BuffStaticInfo.h"
#include "tables/codecs/BlobRecords.h"

namespace QZ::Game {

struct AtkTriggerData;

// One battle trigger of a buff row.
using BuffBattleTake = BuffTakeSkillEffect;

// The codes of battle triggers: who + event.
inline int TriggerKind(const BuffTakeSkillEffect& take) {
    return static_cast<int>(take.TriggerWho) + static_cast<int>(take.Trigger);
}

class ActorBuffBase {
public:
    static constexpr int MaxAppendCount = 99999;
    static constexpr int NoTimeLimit = INT_MAX;

    void Init(int buffid);
    void ResetTime();
    // Layers = min(MaxCount, layers + n); below 0 the buff is spent.
    void AddCount(int count);
    void Update(int msec) {
        TimeLeft -= msec;
        DHOTTime -= msec;
    }
    void ForEachTriggerKind(const std::function<void(int)>& action) const;
    void OnBattleTakeTrigger(int trigger, AtkTriggerData& atd);
    void OnDHOT(DungeonActor& actor) const;
    void AddCalc(BuffFinalData& data) const { BInfo->AddCalc(data, BuffEnhanceLevel, false, mCurCount); }
    const std::vector<BuffBattleTake>& Triggers() const { return mBattleTakeList; }
    const std::vector<BuffDHOTEffect>& DHOTEffects() const { return mDHOTList; }
    bool HasFlag(BUFFKind kind) const { return QZ::Game::HasFlag(BInfo->Flag, kind); }

    int CurCount() const { return mCurCount; }
    void SetCurCount(int count) { mCurCount = std::min(count, MaxCount); }
    int AbnormalState() const { return BInfo->AbnormalState; }
    int ImmuneState() const { return BInfo->ImmuneState; }
    bool IsBuffAlive() const { return !IsHide && mCurCount >= 1 && TimeLeft > 0; }
    bool IsBuffDel() const { return mCurCount < 1 || TimeLeft < 1; }
    bool IsDHOT() const { return !mDHOTList.empty() && DHOTTime < 1; }
    bool IsBuffEnd() const { return false; }
    std::string BuffEff() const { return {}; }

    int BuffID = 0;
    int TimeLeft = 0;
    int DHOTTime = 0;
    const BuffStaticInfo* BInfo = &BuffStaticInfo::Null();
    bool IsHide = false;
    int MaxCount = 1;
    int BuffEnhanceLevel = 1;

private:
    int mCurCount = 1;
    int mTime = 0;  // the row's time
    std::vector<BuffBattleTake> mBattleTakeList;
    std::vector<BuffDHOTEffect> mDHOTList;
};

class ActorBuffBaseList {
public:
    virtual ~ActorBuffBaseList() = default;
    // Unless it or a buff of its id is there.
    virtual void AddBuff(ActorBuffBase* buff);
    void DelBuff(const ActorBuffBase* buff);
    void OnBattleTakeTrigger(int trigger, AtkTriggerData& atd) const;

    std::vector<ActorBuffBase*> BList;
};

// One cover group of one fighter: highest cover level first, and only the first one active.
class ActorBuffGroup : public ActorBuffBaseList {
public:
    void AddBuff(ActorBuffBase* buff) override;
    void SetBuffHide();
    void DelAllBuff();
};

}  // namespace QZ::Game
