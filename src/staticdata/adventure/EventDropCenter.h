// For each chapter, how often each of its events should come up. For the main thread.
#pragma once

#include <list>
#include <map>
#include <vector>

#include "tables/store/TableEvents.h"

namespace QZ::Game {

struct EPEvent {
    int EventID;
    int Count;

    bool operator==(const EPEvent&) const = default;
};

class EPChapter {
public:
    EPChapter(int chapterID, int totalCount) : ChapterID(chapterID), TotalCount(totalCount) {}

    // An event that is named again keeps its place and takes the new count.
    void AddEventCount(int eventid, int count);
    const std::vector<EPEvent>& AllEvent() const { return mAllEvent; }
    void Clear() { mAllEvent.clear(); }

    int ChapterID;
    int TotalCount;

private:
    std::vector<EPEvent> mAllEvent;
};

class EventDropCenter {
public:
    static EventDropCenter& Ins();

    // From now on it is rebuilt whenever the chapters or the events load.
    void OnInit();
    bool AllTabOK() const { return mChapterTabOK && mEventTabOK; }
    // Null for a chapter without events. It holds until the next rebuild.
    const EPChapter* GetChapter(int chapterid) const;

private:
    void Watch(std::string_view table, bool& loaded);
    void OnAllTabOK();

    bool mChapterTabOK = false;
    bool mEventTabOK = false;
    std::map<int, EPChapter> mChapterDic;
    std::list<TabStaticListener> mListeners;
};

}  // namespace QZ::Game
