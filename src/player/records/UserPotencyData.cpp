/*
 * Walks the potency pages and gathers what they give into shared totals, which the getters and
 * `AddAttrToActorAttr` then read. After a change of pages, `CalcAttr` has to run before those are
 * used.
 */
#include "player/records/UserPotencyData.h"

#include "player/records/AttrRules.h"

namespace QZ::Game {

void UserPotencyData::ForAllEx(const std::function<bool(int, const PotencyPage&)>& step) const {
    for (const int id : PotencyPageDic.GetAllKey()) {
        // A key without a readable page is skipped and does not end the walk.
        if (const auto page = GetPotencyPage(id); page && !step(id, *page)) return;
    }
}

void UserPotencyData::CalcAttr(ActorAttrEx* attrEx) {
    // The pages write into the same totals, so these are emptied first, or a second call would
    // build on the first.
    Clear();
    ForAllEx([&](int, const PotencyPage& page) {
        page.CalcAttr(ActAttr, PercentActAttr, mAwarkenFixedDic, mBuffSysList, attrEx);
        return true;
    });
}

void UserPotencyData::Clear() {
    ActAttr.Clear();
    PercentActAttr.Clear();
    mAwarkenFixedDic.clear();
    mBuffSysList.clear();
}

void UserPotencyData::AddAttrToActorAttr(ActorAttr& attr) const { AttrRules::AddSlots(attr, ActAttr); }

}  // namespace QZ::Game
