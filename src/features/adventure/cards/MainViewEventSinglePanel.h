// The event card that the main screen shows alone, in place of its carousel: an event of one kind from one chapter,
// such as the tower's next floor, made anew after each event.
#pragma once

#include <string>

#include "features/adventure/cards/MainViewEventCard.h"

namespace QZ::Game {

class MainViewEventSinglePanel : public MainViewEventCard {
public:
    // False, with a message, when the chapter has no such event to show; the card then hides.
    bool SetEvent(GameEventKind kind, std::string chapterKey);
    void SetChapterID(const EventData& event);
    void SetAsShow(bool show) const;
    void SetAsActive(bool) {}
    // The chapter's name on the second title line.
    void SetChapterShow() const;

    void Uix_TryEnterEvent();
    static bool IsFightTowerComplete();

    GameEventKind GEventKind() const { return mEventKind; }
    const std::string& ChapterSys() const { return mChapterSys; }
    bool LoadBackGroundOver() const { return mLoadBackGroundOver; }

    void Declare(Fields& fields) override;

private:
    Routine ShowEvent();
    Routine SetBackGround(std::string resourceKey);
    void SetEventModelShow();

    GameEventKind mEventKind{};
    std::string mChapterSys;
    bool mLoadBackGroundOver = false;
    RoutineHandle mShowRoutine;
};

}  // namespace QZ::Game
