#include "staticdata/cache/StaticInfo.h"

#include "tables/store/TableEvents.h"

namespace QZ::Game {

RowCache::RowCache(std::string_view table, Refresh refresh, Decode decode) : mDecode(decode) {
    if (refresh == Refresh::Never) return;
    mListener = std::make_unique<TabStaticListener>(
        table, [this] { OnTabOk(); }, [this](int ikey, const TabRow&) { OnTabChg(ikey); });
}

RowCache::~RowCache() = default;

// Decodes under the lock, so that a change which arrives meanwhile cannot leave the old row in the cache.
const void* RowCache::Get(int id) {
    const std::scoped_lock lock(mLock);
    const void*& row = mDic[id];
    if (!row) row = mRows.emplace_back(mDecode(id)).get();
    return row;
}

void RowCache::OnTabOk() {
    const std::scoped_lock lock(mLock);
    mDic.clear();
}

void RowCache::OnTabChg(int ikey) {
    const std::scoped_lock lock(mLock);
    mDic.erase(ikey);
}

}  // namespace QZ::Game
