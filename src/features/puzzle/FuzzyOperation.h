// The swipe pick: a swipe on the puzzle board moves one piece. One that starts on a piece moves it; one that starts
// beside the pieces moves the piece that the player most likely meant, by where the swipe began and which way it went.
#pragma once

#include "foundation/util/Vec2I.h"
#include "puzzle/GameMap.h"

namespace QZ::Game {

class PushBoxViewMapRoot;

// The way of a swipe from `start` to `end`, in board units with y downward. The longer side wins, a tie and a swipe
// of no length being vertical (and the latter up).
GMapMoveDir SwipeDirection(QZBase::Vec2I start, QZBase::Vec2I end);

// The cell of the piece that a swipe beginning at `start` in direction `dir` most likely meant: of the pieces that can
// move that way and lie within 70 % of the board's width and height, the one nearest across the swipe, then along
// it, and one already on its target only when no other qualifies. (0, 0) when none qualifies.
QZBase::Vec2I CalcNearestMapVO(const GameMap& map, QZBase::Vec2I start, GMapMoveDir dir);

// What the board hands a swipe to.
class IOperation {
public:
    virtual ~IOperation() = default;
    virtual void Init(PushBoxViewMapRoot* root) = 0;
    virtual void CancleDrag() = 0;
    virtual bool IsMoving() const = 0;
    virtual void InputBeginPos(int x, int y) = 0;
    virtual void InputEndPos(int x, int y) = 0;
    virtual void MoveActor() = 0;
};

// The swipe under way.
struct FuzzyOperationVO {
    int StartX = 0;
    int StartY = 0;
    int EndX = 0;
    int EndY = 0;
    GMapMoveDir MoveDir = GMapMoveDir::Up;

    bool CanChange() const { return mCanChange; }
    bool IsMoving() const { return mIsMoving; }
    void SetCanChange(bool can) { mCanChange = can; }
    void Reset();

private:
    // Whether the pick chooses the piece: the swipe did not start on one.
    bool mCanChange = true;
    bool mIsMoving = false;
};

class FuzzyOperation final : public IOperation {
public:
    void Init(PushBoxViewMapRoot* root) override;
    void CancleDrag() override { mOpVO.Reset(); }
    bool IsMoving() const override { return false; }
    void InputBeginPos(int x, int y) override;
    // Always ends in one `BeginMove` of the board.
    void InputEndPos(int x, int y) override;
    void MoveActor() override;

    const FuzzyOperationVO& Swipe() const { return mOpVO; }

    // A piece that a swipe may have meant, and its weight: the lightest is meant.
    struct WeightCatch {
        int Weight = 0;
        const MapVO* VO = nullptr;
    };

private:
    FuzzyOperationVO mOpVO;
    PushBoxViewMapRoot* mMapRoot = nullptr;
    int mScreenPosX = 0;
    int mScreenPosY = 0;
};

}  // namespace QZ::Game
