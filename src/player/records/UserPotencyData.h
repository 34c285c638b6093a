// The player's potency pages, and what they add up to.
#pragma once

#include "player/records/PotencyPage.h"

namespace QZ::Game {

// The sums are as `CalcAttr` last left them, and are not serialised.
class UserPotencyData {
public:
    std::optional<PotencyPage> GetPotencyPage(int id) const { return PotencyPageDic.Get<PotencyPage>(id); }
    // False ends the walk.
    void ForAllEx(const std::function<bool(int id, const PotencyPage& page)>& step) const;

    void CalcAttr(ActorAttrEx* attrEx = nullptr);
    // Only the sums.
    void Clear();

    void AddAttrToActorAttr(ActorAttr& attr) const;
    float Percent(int kind) const { return PercentActAttr[kind]; }
    float FixedValOfAwarken(int kind) const { return mAwarkenFixedDic.contains(kind) ? mAwarkenFixedDic.at(kind) : 0; }
    const std::vector<std::string>& BuffSysList() const { return mBuffSysList; }

    void Tags(QZBase::RecordTags& tag) { tag(1, PotencyPageDic); }

    QZBase::MemoryStreamIntDic PotencyPageDic;  // a `PotencyPage` by its key
    ActorAttr ActAttr;
    ActorAttrFloat PercentActAttr;

private:
    std::map<int, float> mAwarkenFixedDic;
    std::vector<std::string> mBuffSysList;
};

}  // namespace QZ::Game
