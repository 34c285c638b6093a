/*
 * Wraps the given callbacks in shared handles and registers them; the lists hold them weakly, so
 * the listener's members alone keep them alive.
 */
#include "tables/store/TableEvents.h"

#include "tables/store/GameTableManager.h"

namespace QZ::Game {

TabStaticListener::TabStaticListener(std::string_view tab, ActionTableLoadOver onLoaded, ActionTableChange onRowChanged)
    : mListenTable(tab) {
    if (onLoaded) {
        mOnTabLoadOK = std::make_shared<TabLoadCallback::element_type>(std::move(onLoaded));
        Tables().RegTabOKAction(tab, mOnTabLoadOK);
    }
    if (onRowChanged) {
        // Captures the callback and not `this`, so it does not depend on the listener's address.
        mOnTabChgOK = std::make_shared<TabChangeCallback::element_type>([onRowChanged](const TabChanges& changes) {
            for (const TabChgData& change : changes) onRowChanged(change.ID, change.Data);
        });
        Tables().RegTabChgAction(tab, mOnTabChgOK);
    }
}

}  // namespace QZ::Game
