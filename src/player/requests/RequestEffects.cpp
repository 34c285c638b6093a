/*
 * Carries out screen effects through the shared API object: events and the flying item go to the
 * notify manager, the award screen to the view manager. It keeps no state of its own.
 */
#include "player/requests/RequestEffects.h"

#include "app/GlobalAPI.h"
#include "foundation/events/NotifyManager.h"
#include "player/CommonAwardParams.h"
#include "tables/values/DropResult.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

void RaiseEvent(std::string_view event) { API().NotifyMgr->Notify(event); }

void ShowAward(const std::optional<AwardResultData>& award) {
    API().ViewMgr->Open(ViewList::CommonGetAwardView, ViewParams::NotCloseOher(CommonAwardParams{.Awards = award}));
}

void FlyToHeadBar(const std::optional<AwardResultData>& award) {
    if (!award) return;
    DropResult last{.Kind = DropKind::Item};
    // Each item overwrites the one before: items 5 and 9 leave 9 with its count.
    award->ForAllBagItem([&](const BagItem& item) { last = {DropKind::Item, item.ItemID, item.Count}; });
    API().NotifyMgr->Notify(NotifyKeys::OnMainUIBarViewGetDropResult, "DR", last, "Target", std::string("head"));
}

}  // namespace QZ::Game
