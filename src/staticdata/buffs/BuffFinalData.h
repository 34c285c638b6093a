// The sum of a set of buffs, which `BuffStaticInfo::AddCalc` fills.
#pragma once

#include "tables/values/ActorAttr.h"

namespace QZ::Game {

// Takes any attribute kind above 0. Those with a slot, which a battle reads all the time, need no search.
class BuffFinalData {
public:
    int State() const { return mState; }              // `ActorState` flags
    int ImmuneState() const { return mImmuneState; }  // `DamageImmuneState` flags
    void AddState(int state) { mState |= state; }
    void AddImmuneState(int state) { mImmuneState |= state; }

    void AddFixed(int kind, int value) { HasSlot(kind) ? mAAttrFixed.Add(kind, value) : mAttrEx.AddFixed(kind, value); }
    void AddPercent(int kind, float value) {
        HasSlot(kind) ? mAAttrPercent.Add(kind, value) : mAttrEx.AddPercent(kind, value);
    }
    int Fixed(int kind) const { return HasSlot(kind) ? mAAttrFixed[kind] : mAttrEx.Fixed(kind); }
    // As a fraction.
    float Percent(int kind) const { return HasSlot(kind) ? mAAttrPercent[kind] : mAttrEx.Percent(kind); }

    void Clear() { *this = {}; }

private:
    static constexpr bool HasSlot(int kind) { return kind > 0 && kind < ActorAttr::Length; }

    ActorAttr mAAttrFixed;
    ActorAttrFloat mAAttrPercent;
    ActorAttrEx mAttrEx;
    int mState = 0;
    int mImmuneState = 0;
};

}  // namespace QZ::Game
