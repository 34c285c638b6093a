// The cells of a sliding-puzzle map and the overlays placed on them, with the rule by which a cell answers a piece
// that wants to enter it. A cell or overlay is one decimal code: flag digit × 10000 + group × 100 + type.
#pragma once

#include <memory>
#include <vector>

namespace QZ::Game {

// The group of a cell code.
enum class MVOGroup : int {
    None = 0,
    Block = 1,
    Actor = 2,
    Target = 3,
    Enemy = 4,
    Award = 11,
    HelpActor = 52,
};

// The overlays that the map events place.
namespace MapAppendCode {
inline constexpr int Block = 101;
inline constexpr int Guard = 401;
inline constexpr int Gold = 1101;
inline constexpr int Helper = 5201;
}  // namespace MapAppendCode

// The screen's view of a piece. A cell only refers to it; the board unbinds its views before it destroys them.
class IMapPieceView {
public:
    // Slides the view back from cell `from` to cell (x, y), whose top-left corner is at (px, py) on the board.
    virtual void MoveTo(int fromx, int fromy, int x, int y, float px, float py) = 0;

protected:
    ~IMapPieceView() = default;
};

// How a cell or overlay answers a piece that wants to enter it.
class MapArriveResult {
public:
    enum ResultType : int { None = 0, Through = 1, Arrive = 2, ForceStop = 4, CanLeave = 8, GameFail = 16 };

    static MapArriveResult Null() { return {}; }

    bool CanThrough() const { return Has(Through); }
    void CanThrough(bool on) { Set(Through, on); }
    bool CanArrive() const { return Has(Arrive); }
    void CanArrive(bool on) { Set(Arrive, on); }
    bool IsForceStop() const { return Has(ForceStop); }
    void IsForceStop(bool on) { Set(ForceStop, on); }
    bool CanLeaveCell() const { return Has(CanLeave); }
    void CanLeaveCell(bool on) { Set(CanLeave, on); }
    bool IsGameFail() const { return Has(GameFail); }
    void IsGameFail(bool on) { Set(GameFail, on); }

    int Bits() const { return mResult; }

    // Each changes and returns the left operand: `+` adds the right's bits, `-` clears them, and `&` keeps Through,
    // Arrive and CanLeave only when both have them and ForceStop and GameFail when either has.
    MapArriveResult& operator+=(const MapArriveResult& other);
    MapArriveResult& operator-=(const MapArriveResult& other);
    MapArriveResult& operator&=(const MapArriveResult& other);

    int mResult = None;

private:
    bool Has(int bit) const { return (mResult & bit) != 0; }
    void Set(int bit, bool on) { mResult = on ? mResult | bit : mResult & ~bit; }
};

// One cell or overlay as the arrive rule sees it.
class IMapVO {
public:
    virtual ~IMapVO() = default;
    virtual int OriginalData() const = 0;
    virtual int Flag() const = 0;
    virtual int Group() const = 0;
    virtual int Type() const = 0;
    virtual int Value() const = 0;
    virtual int GroupType() const = 0;
    virtual MapArriveResult CheckVO(const IMapVO* vo) const = 0;
    virtual int GetStyleID() const = 0;
};

class IMapAppendVO : public IMapVO {
public:
    virtual bool IsAlive() const = 0;
    virtual void SetAliveStep(int step) = 0;
    virtual void OnStep() = 0;
    virtual void SetAliveTime(float sec) = 0;
    virtual void OnTime(float sec) = 0;
};

namespace MapArriveCalc {
// The rule of `vomain` by its group and whether a piece stands in it; `voarrive` does not change it.
MapArriveResult CalcArrive(const IMapVO& vomain, const IMapVO* voarrive);
}  // namespace MapArriveCalc

// The parts of a cell code, by truncating division.
struct CellCode {
    static int FlagOf(int code) { return code / 10000 % 10; }
    static int GroupOf(int code) { return code / 100 % 100; }
    static int TypeOf(int code) { return code % 100; }
};

// An overlay: a wall left behind, a guard, gold or an agent. It never holds a piece.
class AppendVO final : public IMapAppendVO {
public:
    explicit AppendVO(int value);

    bool IsAlive() const override { return mAliveStep > 0; }
    void SetAliveStep(int step) override { mAliveStep = step; }
    void OnStep() override { --mAliveStep; }
    void SetAliveTime(float) override {}
    void OnTime(float) override {}

    int OriginalData() const override { return mOriginalData; }
    int Flag() const override { return mFlag; }
    int Group() const override { return mGroup; }
    int Type() const override { return mType; }
    int Value() const override { return 0; }
    int GroupType() const override { return mGroup * 100 + mType; }
    MapArriveResult CheckVO(const IMapVO* vo) const override;
    int GetStyleID() const override { return GroupType(); }

    int AliveStep() const { return mAliveStep; }

private:
    int mOriginalData = 0;
    int mFlag = 0;
    int mGroup = 0;
    int mType = 0;
    int mAliveStep = 999999;
};

// One cell of the grid, with the kind of the piece standing in it (0 for none) and its overlays, oldest first.
class MapVO final : public IMapVO {
public:
    MapVO() = default;
    MapVO(const MapVO&) = delete;
    MapVO& operator=(const MapVO&) = delete;

    static std::unique_ptr<MapVO> Make(int value);
    // A floor cell.
    static std::unique_ptr<MapVO> Empty() { return Make(0); }

    int OriginalData() const override { return mOriginalData; }
    int Flag() const override { return mFlag; }
    int Group() const override { return mGroup; }
    int Type() const override { return mType; }
    int Value() const override { return mValue; }
    int GroupType() const override { return mGroup * 100 + mType; }
    // This cell and its overlays combined, for a piece coming from `vo`.
    MapArriveResult CheckVO(const IMapVO* vo) const override;
    int GetStyleID() const override { return GroupType(); }

    // Takes the code apart; the piece, the overlays and the view stay.
    void Init(int value);
    // The piece back on its start cell, or none; no overlays.
    void Reset();

    bool Success() const;
    bool GameFail() const;
    bool IsActorIn() const { return mValue != 0; }
    bool IsActor() const { return mGroup == static_cast<int>(MVOGroup::Actor); }
    bool MatchOver() const { return mType == mValue; }
    bool IsEnemyIn() const;
    bool IsAwardIn() const;
    bool IsCanMoveIn() const;
    // True when the cell is not walled, neither by its own group nor by an overlay.
    bool IsNeverMoveIn() const;
    int GetBKType() const { return -1; }

    int AppendLen() const { return static_cast<int>(mAppendList.size()); }
    AppendVO* GetAppend(int index) const;
    void DelAppendByIndex(int index);
    // None on a wall or under a piece; the overlay already there when one of the code is.
    AppendVO* SetAppend(int value);
    // 0 removes every overlay, another code those of that code.
    void ClearAppend(int value);
    // Removes the overlays that `OnStep` has aged out; answers whether any went.
    bool RemoveDeadAppends();

    bool SetValue(const MapVO& vo);
    bool SetValue(int value);
    bool ExchangeValue(MapVO& vo);
    std::unique_ptr<MapVO> Clone() const;
    void CloneTo(MapVO* vo) const;

    IMapPieceView* BindMapCell = nullptr;
    int X = 0;
    int Y = 0;

private:
    friend class GameMap;
    bool AnyAppendOf(MVOGroup group) const;

    int mOriginalData = 0;
    int mFlag = 0;
    int mGroup = 0;
    int mType = 0;
    int mValue = 0;
    std::vector<std::unique_ptr<AppendVO>> mAppendList;
};

}  // namespace QZ::Game
