// One sliding-puzzle map: its grid of cells, the move log, the map events and the agent counters. It knows no screen:
// the puzzle screen plays it, and the server replays a reported solution on it to check a completion.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/util/Vec2I.h"
#include "puzzle/MapCells.h"
#include "puzzle/MapEvents.h"
#include "tables/declarations/Enums.h"

namespace pugi {
class xml_document;
struct xml_node_struct;
}  // namespace pugi

namespace QZ::Game {

using XmlNode = pugi::xml_node_struct*;

enum class GMapMoveDir : int { Up = 0, Down = 1, Left = 2, Right = 3 };

// `MapKind` holds the bits of column `Kind`. A guard map places guards after each move unless it is also a gold map.

enum class GameMapStatus : int { None = 0, BuildIn = 1, Loading = 2, LoadOver = 3 };

struct MoveLogCell {
    QZBase::Vec2I From;
    QZBase::Vec2I To;
};

enum class ResultHandle : int { Home = 0, Replay = 1, Next = 2, GetGift = 3, ReturnMapList = 4, Continue = 5 };
enum class MapState : int { Lock = 0, Open = 1, Win = 100 };

// What the judgement after a move tells the result and fail panels.
struct ResultParams {
    int MapID = 0;
    bool IsWain = false;
    bool IsCanContinue = false;
    int Time = 1;
    int TotalStep = 1;
    int UseToolCount = 0;
    int Star = 0;
    int MaxCombo = 1;
    int WinGold = 1;
    int WinSpy = 1;
    int WinTool = 1;
    std::function<void(ResultHandle)> HandleAction;
};

// What an agent activation did; the screen asks for the purchase when it is `NeedsPurchase`.
enum class HelperActivation { NotAllowed, AlreadyActive, Activated, NeedsPurchase };

class GameMap {
public:
    // Moves an active agent lasts.
    static constexpr int kHelperMoves = 7;
    static constexpr int kTableIconSize = 128;
    // The longest side of a map.
    static constexpr int kMaxSide = 64;
    static bool IsBoardSide(int side) { return side >= 1 && side <= kMaxSide; }

    GameMap();
    virtual ~GameMap();
    GameMap(const GameMap&) = delete;
    GameMap& operator=(const GameMap&) = delete;

    virtual int GetMapID() const { return mMapID; }
    virtual void SetMapID(int id) { mMapID = id; }
    virtual const std::string& GetMapName() const { return mMapName; }
    virtual void SetMapName(std::string name) { mMapName = std::move(name); }

    // ---- The grid and its queries

    // Sizes of 0 or less give an empty grid; one longer than `kMaxSide` is refused and leaves no grid.
    bool BuildEmptyMapData(int x, int y);
    bool SetInitMapData(int x, int y, int value);
    // The pieces back on their start cells, no overlays, agents counted anew, the move log and the waiting events
    // dropped and no gold collected; then ready for moves.
    bool ResetMapData();
    bool TryGetMapValue(int x, int y, MapVO*& value) const;
    MapVO* GetMapVOByPos(int x, int y) const;
    bool IsVoSuccess(int x, int y) const;
    bool IsVoNeverMoveIn(int x, int y) const;
    AppendVO* AppendMapData(int x, int y, int value);
    void ClearAllAppend(int value);
    bool TryBindActor(int x, int y, IMapPieceView* actor);
    // Forgets every piece view, as the board destroys them.
    void ClearBindings();
    bool GetPreciseActorPos(int x, int y, MapVO*& vo) const;
    bool GetPreciseActor(int screenx, int screeny, MapVO*& vo) const;
    void GetCurActor(int screenx, int screeny, int& x, int& y) const;
    bool GetActorList(int screenx, int screeny, std::vector<MapVO*>& list) const;
    void GetNearestActorPos(int screenx, int screeny, int& x, int& y) const;
    // Ages every overlay by one move and removes those whose time is up; answers whether any went.
    bool StepAppends();

    bool HasEnemy() const { return (Kind & static_cast<int>(MapKind::Guide)) != 0; }
    bool IsGoldMap() const { return (Kind & static_cast<int>(MapKind::Gold)) != 0; }
    void SetFlag(const std::string& flag);
    std::string GetFlag() const;
    int ActiveHelperCount() const { return mActiveHelperCount; }
    int CurHelperUseCount() const { return mCurHelperUseCount; }
    // Gold overlays picked up since the last reset, each counted once.
    int CollectedGold() const { return mCollectedGold; }

    // ---- Moves and map events

    bool MoveActor(int x, int y, GMapMoveDir dir, int& endx, int& endy);
    bool MoveActor(const MapVO& vo, GMapMoveDir dir, int& endx, int& endy);
    // Whether the last successful move ran into an enemy or a guard.
    bool LastMoveFailed() const { return mMoveFail; }
    // Runs the waiting events, then ages every overlay by one move, then tells the board.
    void OnMoveEndEvent();
    void RollBackMove();
    bool CheckSuccess() const;
    bool CheckFail() const;
    bool CheckCanNotMove() const;
    bool CheckNextCanMoveIn(int x, int y, int dir) const;
    bool CheckDirHasEnemy(int x, int y, int dir) const;
    void CalcMoveDir(int dir, int& dx, int& dy, int& ex, int& ey) const;
    bool TrySubActiveHelperCount();
    // The map's half of an agent activation: free uses first; the screen buys one on `NeedsPurchase`.
    HelperActivation TryActivateHelper();
    // A bought agent: seven moves, the free uses untouched.
    void GrantBoughtHelper();
    bool CheckDataForUpload() const;
    std::vector<QZBase::Vec2I> FindEmptyVOFromTo(QZBase::Vec2I spos, QZBase::Vec2I epos, int value, int count) const;
    int QueuedEventCount() const { return static_cast<int>(mQueue.size()); }

    // The play state without views: pieces, overlays, agent counters, gold and the draws. The solver searches by it.
    struct Snapshot {
        std::vector<int> Values;
        // Code and moves left of each overlay, cell by cell.
        std::vector<std::vector<std::pair<int, int>>> Appends;
        int ActiveHelperCount = 0;
        int CurHelperUseCount = 0;
        int CollectedGold = 0;
        std::uint32_t RandomState = 1;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot TakeSnapshot() const;
    void RestoreSnapshot(const Snapshot& snapshot);

    // ---- The map text and the map XML

    bool SetInitMapDataCellStr(const std::string& xstr, const std::string& ystr, int value);
    // Applies a whole map text, group by group; damaged groups are skipped. Answers the number of groups applied.
    int ReadMapText(const std::string& text);
    std::string MakeCellDataDispersedPos() const;
    std::string MakeCellData(int type) const;
    static std::unique_ptr<GameMap> CreateFromXML(XmlNode node);
    bool InitMapData_MappingCell(const std::vector<XmlNode>* slist);
    bool AddXXMLNodeToXMLDoc(pugi::xml_document* doc) const;
    bool InitMapData_None(XmlNode node);
    bool SetInitMapDataNone(const std::vector<std::vector<int>>& alldata);
    bool SetInitMapDataCellStrRange(const std::string& xstr, const std::string& ystr, int value);
    bool SetMapDataByRange(int x1, int x2, int y1, int y2, int value);
    std::unique_ptr<GameMap> CloneMap() const;
    void CloneDataFromMap(const GameMap& map);
    static std::unique_ptr<GameMap> CreateFromFile(const std::string& filepath);
    // Maps are not saved to files by the game.
    bool AddXMLNodeToFile(const std::string& /*file*/) const { return true; }

    // ---- Fields

    static inline int mStaticCreateID = 1;
    const int CreateID;
    std::string Style;
    GameMapStatus State = GameMapStatus::None;
    int MapSizeW = 5;
    int MapSizeH = 5;
    int IconSize = kTableIconSize;
    bool MapInitOver = false;
    std::vector<MoveLogCell> MovePath;
    int MapTime = -1;
    int FreeHelp = -1;
    int Step = -1;
    int StepLimit = -1;
    int Kind = 0;
    int LastCombo = 0;

    // Raises a notification of the event bus: "GameMapDataChanged" with "MoveEnd" or "RefreshOnly", and
    // "HelperCountChg" with an empty value. None on the server.
    std::function<void(const char* key, const std::string& value)> Notify;
    // The draws of the gold-map events, from [0, max). An attempt seeds them with the map's key, so that a gold map
    // plays out alike on every attempt, on the screen, in the server's replay and for its solution log.
    void SeedRandom(std::uint32_t seed) { mRandomState = seed ? seed : 1; }
    int NextRandomInt(int max);

private:
    friend class VOAwardEvent;
    friend class VOChallengeEvent;
    friend class VOGuardEvent;
    friend class VOHelpEvent;

    void Raise(const char* key, const std::string& value) const;
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < GridW() && y < GridH(); }
    int GridW() const { return static_cast<int>(MapArr.size()); }
    int GridH() const { return MapArr.empty() ? 0 : static_cast<int>(MapArr.front().size()); }
    template <class Event>
    void Queue(const MapEventParam& param);

    int mMapID = 0;
    std::string mMapName;
    // [x][y]
    std::vector<std::vector<std::unique_ptr<MapVO>>> MapArr;
    int mActiveHelperCount = 0;
    int mCurHelperUseCount = 0;
    int mCollectedGold = 0;
    bool mMoveFail = false;
    std::uint32_t mRandomState = 1;
    MapEventPool mEventPools;
    std::deque<std::unique_ptr<MapEvent>> mQueue;
};

}  // namespace QZ::Game
