/*
 * Turns the chapter and event tables into a per-chapter list of event counts. `OnInit` registers
 * one listener per table; each sets its flag, and once both flags are set every further load
 * rebuilds the whole map. Counts come in two steps: a chapter takes its share of the global total,
 * and an event takes its share of that chapter's count.
 */
#include "staticdata/adventure/EventDropCenter.h"

#include "platform/base/Numbers.h"
#include "staticdata/cache/RowReader.h"
#include "staticdata/cache/WeightedList.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {
namespace {

// In single precision, which may lose one.
int ShareOf(int share, int total) {
    // Dividing as floats keeps a share below `kCertain` from being cut to 0, and dividing first
    // keeps the product small. A quarter of `kCertain` with a total of 1000 gives 250.
    return platform::ToInt(static_cast<float>(share) / kCertain * static_cast<float>(total));
}

}  // namespace

void EPChapter::AddEventCount(int eventid, int count) {
    if (const auto known = std::ranges::find(mAllEvent, eventid, &EPEvent::EventID); known != mAllEvent.end()) {
        known->Count = count;
    } else {
        mAllEvent.push_back({eventid, count});
    }
}

EventDropCenter& EventDropCenter::Ins() { return PerTables<EventDropCenter>(); }

void EventDropCenter::OnInit() {
    // Dropping the old listeners first keeps a second call from registering each table twice.
    mListeners.clear();
    Watch(TableDef::CHAPTER, mChapterTabOK);
    Watch(TableDef::GAMEEVENT, mEventTabOK);
}

const EPChapter* EventDropCenter::GetChapter(int chapterid) const {
    const auto found = mChapterDic.find(chapterid);
    return found == mChapterDic.end() ? nullptr : &found->second;
}

void EventDropCenter::Watch(std::string_view table, bool& loaded) {
    // Holds `this` and a reference to one of the two flags, so the listener must not outlive this
    // object.
    const auto onLoaded = [this, &loaded] {
        loaded = true;
        if (AllTabOK()) OnAllTabOK();
    };
    mListeners.emplace_back(table, onLoaded, [](int, const TabRow&) {});
}

void EventDropCenter::OnAllTabOK() {
    // Ends the life of every pointer that `GetChapter` has handed out.
    mChapterDic.clear();
    Tables().ForAllTable(TableDef::CHAPTER, [this](int ikey, const TabRow& cells) {
        const RowReader row(cells);
        const CellText pool = row.Text(TABChapter::EventPool);
        if (pool.Empty()) return;
        // The key is given twice: once for the map, once as the chapter's own ID.
        EPChapter& chapter =
            mChapterDic.try_emplace(ikey, ikey, ShareOf(row.Int(TABChapter::Weight), TableDef::GlobalEventTotalCount))
                .first->second;
        for (const CellText& entry : pool.Split('|')) {
            const auto fields = entry.Split(':');
            if (fields[0].Empty() || fields[1].Int() <= 0) continue;
            chapter.AddEventCount(QZBase::StringEx::ToInt(fields[0].Str()),
                                  ShareOf(fields[1].Int(), chapter.TotalCount));
        }
    });
}

}  // namespace QZ::Game
