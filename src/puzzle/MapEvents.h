// What happens on a puzzle map after each move: walls left behind on gold maps, guards, gold picked up and agents.
// A move queues its events at once and they run when the screen finishes the move.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/util/Vec2I.h"

namespace QZ::Game {

class GameMap;

// The arguments that a move hands to its events: "X", "Y" the stop cell, "LastX", "LastY" the start cell.
class MapEventParam {
public:
    int Int(const std::string& key) const;
    void Int(const std::string& key, int value) { mIntDic[key] = value; }
    bool GetInt(const std::string& key, int& value) const;
    float Float(const std::string& key) const;
    void Float(const std::string& key, float value) { mFloatDic[key] = value; }
    bool GetFloat(const std::string& key, float& value) const;
    std::string String(const std::string& key) const;
    void String(const std::string& key, std::string value) { mStringDic[key] = std::move(value); }
    bool GetString(const std::string& key, std::string& value) const;

private:
    std::map<std::string, int> mIntDic;
    std::map<std::string, float> mFloatDic;
    std::map<std::string, std::string> mStringDic;
};

class MapEvent {
public:
    virtual ~MapEvent() = default;
    // Runs as the move is made, on the map as it is right after the piece moved.
    virtual bool RecvParam(const MapEventParam& param);
    virtual bool IsTriggerOver() const { return true; }
    // Runs when the move is finished.
    virtual void Do() {}
    // The pool's key for the event's class.
    virtual const char* KindName() const = 0;

    void SetGameMap(GameMap* map) { mGameMap = map; }

protected:
    GameMap* mGameMap = nullptr;
};

class VOStopEvent : public MapEvent {
public:
    bool RecvParam(const MapEventParam& param) override;
    const char* KindName() const override { return "VOStopEvent"; }

    int X = 0;
    int LX = 0;
    int Y = 0;
    int LY = 0;
};

// Picks up the gold overlays on the cells that the piece passed, both ends included.
class VOAwardEvent final : public VOStopEvent {
public:
    static constexpr int KeyH = 10000;
    bool RecvParam(const MapEventParam& param) override;
    void Do() override;
    const char* KindName() const override { return "VOAwardEvent"; }

    std::vector<QZBase::Vec2I> AwardList;
};

// A gold map's move: a wall on the cell left, a guard for four moves and gold on two free knight-move cells.
class VOChallengeEvent final : public VOStopEvent {
public:
    static constexpr int KeyH = 10000;
    static constexpr int XChgArr[] = {-2, -1, 1, 2};
    static constexpr int YChgArr[] = {-2, -1, 1, 2};
    bool RecvParam(const MapEventParam& param) override;
    void Do() override;
    const char* KindName() const override { return "VOChallengeEvent"; }

    QZBase::Vec2I GoldPos{-1, -1};
    QZBase::Vec2I GuidePos{-1, -1};
    QZBase::Vec2I BlockPos{-1, -1};
    int LastComboNum = 0;
};

// A guard map's move: the guards stand on the free knight-move cells of the stop cell, and only there.
class VOGuardEvent final : public VOStopEvent {
public:
    static constexpr int XChgArr[] = {-2, -1, 1, 2};
    static constexpr int YChgArr[] = {-2, -1, 1, 2};
    void Do() override;
    const char* KindName() const override { return "VOGuardEvent"; }
};

// While an agent is active it stands, for one move, as a wall on the cell that the piece just left.
class VOHelpEvent final : public VOStopEvent {
public:
    static constexpr int PosArr[8][2] = {{2, 1}, {1, 2}, {-1, 2}, {-2, 1}, {-2, -1}, {-1, -2}, {1, -2}, {2, -1}};
    bool RecvParam(const MapEventParam& param) override;
    void Do() override;
    const char* KindName() const override { return "VOHelpEvent"; }

    int LastX = 0;
    int LastY = 0;
};

// Idle events by class, reused as they are: a reused event keeps what its RecvParam does not set again.
class MapEventPool {
public:
    template <class T>
    std::unique_ptr<MapEvent> GetEvent() {
        auto& idle = mTypeEventDic[T().KindName()];
        if (idle.empty()) return std::make_unique<T>();
        std::unique_ptr<MapEvent> event = std::move(idle.front());
        idle.pop_front();
        return event;
    }
    void Destroy(std::unique_ptr<MapEvent> vo);
    int IdleCount(const std::string& kind) const;

private:
    std::map<std::string, std::deque<std::unique_ptr<MapEvent>>> mTypeEventDic;
};

// The knight-move cells of (x, y), in the order the events visit them.
std::vector<QZBase::Vec2I> KnightMoveCells(int x, int y);

}  // namespace QZ::Game
