/*
 * Keeps the state of a single buff (layers, remaining time, tick countdown and the effects decoded
 * from its table row) and the lists that index buffs by trigger or by cover group. Init must come
 * first, since the other methods work on the row and effect lists it loads. A buff is ended by
 * taking its layers or time to zero; it stays in its lists until the manager's next update removes
 * it. The lists hold plain pointers and own nothing, so a buff has to leave them before it is
 * destroyed.
 */
#include "battle/buffs/ActorBuffBase.h"

#include <algorithm>

#include "battle/BattleScene.h"
#include "battle/actors/DungeonActor.h"
#include "foundation/records/ByteReader.h"
#include "foundation/util/QZRandom.h"
#include "platform/base/Numbers.h"
#include "tables/codecs/BlobCodec.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {

namespace {

// Up to the first damaged record; a cell that announces too many gives none.
template <class T>
std::vector<T> ReadRecords(int buffid, TabColumn column) {
    std::vector<T> list;
    const auto bytes = TableDef::GetTableBytes(TableDef::BUFF, buffid, column);
    if (!bytes || bytes->empty()) return list;
    QZBase::ByteReader in(*bytes);
    const auto count = QZBase::MemoryStreamEx::ReadInt(in);
    // A negative count passes this test, but the loop below then runs zero times and the list
    // stays empty.
    if (!count || *count > kMostBlobRecords) return list;
    for (int i = 0; i < *count; ++i) {
        T record;
        if (!record.ReadFromStream(in)) break;
        list.push_back(std::move(record));
    }
    return list;
}

}  // namespace

void ActorBuffBase::Init(int buffid) {
    BuffID = buffid;
    BInfo = &BuffStaticInfo::Get(buffid);
    IsHide = false;
    mDHOTList = ReadRecords<BuffDHOTEffect>(buffid, TABBuff::DOTEffect);
    mBattleTakeList = ReadRecords<BuffTakeSkillEffect>(buffid, TABBuff::ATKTrigger);
    // A row maximum of 0 still allows one layer, and the upper bound lets one removal of
    // MaxAppendCount empty any buff.
    MaxCount = std::clamp(BInfo->MaxCount, 1, MaxAppendCount);
    mTime = TableDef::GetTableInt(TableDef::BUFF, buffid, TABBuff::Time);
    mCurCount = 1;
    // Must come after BInfo and mTime are set, because both countdowns are copied from them.
    ResetTime();
}

void ActorBuffBase::ResetTime() {
    // A row time below 1 stands for no limit. Update still subtracts from that value, so it is a
    // very long time rather than a special state.
    TimeLeft = mTime < 1 ? NoTimeLimit : mTime;
    DHOTTime = BInfo->DHOTInterval;
}

void ActorBuffBase::AddCount(int count) {
    // With a maximum of 5, 4 layers plus 3 give 5. With 2 layers, minus 3 gives -1, which becomes
    // 0 layers and no time. Landing exactly on 0 leaves TimeLeft as it was, yet the buff still
    // counts as spent because both state checks also look at the layers.
    mCurCount = std::min(MaxCount, mCurCount + count);
    if (mCurCount < 0) {
        mCurCount = 0;
        TimeLeft = 0;
    }
}

void ActorBuffBase::ForEachTriggerKind(const std::function<void(int)>& action) const {
    for (const BuffTakeSkillEffect& take : mBattleTakeList) action(TriggerKind(take));
}

void ActorBuffBase::OnBattleTakeTrigger(int trigger, AtkTriggerData& atd) {
    // Brings the bonus to the scale of RandomVal, where 100000 is certainty: a rate of 0.05 adds
    // 5000.
    const int a =
        platform::ToInt(BInfo->GetAddEnhanceRate(BuffEnhanceLevel, BUFFLevelEnhance::战斗触发概率增强) * 100000.0f);
    for (const BuffTakeSkillEffect& take : mBattleTakeList) {
        if (TriggerKind(take) != trigger) continue;
        const int r = QZBase::QZRandom::NextInt(100000);
        if (r > take.RandomVal + a) continue;
        ActorPtr receiver;
        switch (take.Target) {
            case AtkTriggerTarget::触发自身:
                receiver = atd.Me;
                break;
            case AtkTriggerTarget::触发攻击者:
                receiver = atd.Initiator;
                break;
            case AtkTriggerTarget::触发被击者:
                receiver = atd.Accepter;
                break;
        }
        const ActorPtr owner = atd.Me;
        if (receiver) {
            // The owner of the buff is the initiator of the effect, even when the receiver is the
            // fighter who attacked.
            atd.EffInitiator = owner;
            atd.EffAccepter = receiver;
            receiver->OnAtkTrigger(take.EffSys, &atd);
        }
        const ActorPtr attacker = atd.AttData ? atd.AttData->Attacker : nullptr;
        if (attacker && Battle().LocalPlayerUID && attacker->UID() == Battle().LocalPlayerUID()) {
            Battle().Notify("DungeonEffectShow", "EffSys", take.EffSys);
        }
        // The receiver's own handling may run through a buff manager, which writes its fighter
        // into Me. Putting the owner back keeps the next record of this loop on the right fighter.
        atd.Me = owner;
    }
    // Zero time makes IsBuffAlive false at once, so later passes skip the buff even before it is
    // removed.
    if (HasFlag(BUFFKind::触发后删除)) TimeLeft = 0;
}

void ActorBuffBase::OnDHOT(DungeonActor& actor) const {
    for (const BuffDHOTEffect& effect : mDHOTList) actor.OnDHOT(BuffID, effect.EffSys, mCurCount);
}

void ActorBuffBaseList::AddBuff(ActorBuffBase* buff) {
    if (!buff) return;
    const bool held = std::any_of(BList.begin(), BList.end(),
                                  [buff](const ActorBuffBase* b) { return b == buff || b->BuffID == buff->BuffID; });
    if (!held) BList.push_back(buff);
}

void ActorBuffBaseList::DelBuff(const ActorBuffBase* buff) { std::erase(BList, buff); }

void ActorBuffBaseList::OnBattleTakeTrigger(int trigger, AtkTriggerData& atd) const {
    // A copy: a trigger may add or remove buffs of this list.
    const std::vector<ActorBuffBase*> list = BList;
    for (ActorBuffBase* buff : list) {
        if (buff->IsBuffAlive()) buff->OnBattleTakeTrigger(trigger, atd);
    }
}

void ActorBuffGroup::AddBuff(ActorBuffBase* buff) {
    if (!buff) return;
    for (const ActorBuffBase* b : BList) {
        if (b == buff || b->BuffID == buff->BuffID) return;
    }
    int position = -1;
    for (std::size_t i = 0; i < BList.size(); ++i) {
        // The place is just behind the last buff of a higher level, or the front if there is none.
        // Adding level 3 to 5, 3, 1 gives position 1, so the newcomer stands before the older buff
        // of equal level.
        if (BList[i]->BInfo->CoverLv > buff->BInfo->CoverLv) {
            position = static_cast<int>(i) + 1;
        } else if (position < 0) {
            position = static_cast<int>(i);
        }
    }
    if (position < 0) {
        BList.push_back(buff);
    } else {
        BList.insert(BList.begin() + position, buff);
    }
    SetBuffHide();
}

void ActorBuffGroup::SetBuffHide() {
    for (std::size_t i = 0; i < BList.size(); ++i) BList[i]->IsHide = i != 0;
}

void ActorBuffGroup::DelAllBuff() {
    // This marks the buffs as spent and leaves BList unchanged, so the walk is not disturbed.
    for (ActorBuffBase* buff : BList) buff->AddCount(-ActorBuffBase::MaxAppendCount);
}

}  // namespace QZ::Game
