// The trail behind a sliding piece: pooled dots that fade, one a cell, and a long streak for a slide of five cells or
// more.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/routines/Routine.h"

namespace QZ::Game {

class PushBoxViewMapInfo;

class MapMovePathEff : public QZVelk {
public:
    static constexpr float kDotSeconds = 0.03f;
    static constexpr float kDotFadeSeconds = 0.8f;
    static constexpr int kStreakCells = 5;

    // At every start of the board: at least max(w, h) dots in the pool.
    void OnInit(int w, int h, int size);
    Ref<SceneObject> CreateNew();
    Ref<SceneObject> GetMoveObj();
    void SetMovePath(const Ref<PushBoxViewMapInfo>& piece, int type, int sx, int sy, int ex, int ey);
    void OnTweenEnd(SceneObject& dot);
    static std::string GetSprite(const std::string& style, int type);
    static int StyleType(int type) { return type % 100 + 500; }
    void SetStyle(std::string name) { StyleName = std::move(name); }
    // Every dot and streak goes; the templates stay.
    void Clear();

    int PoolSize() const { return static_cast<int>(mPool.size()); }
    int DotCount() const { return static_cast<int>(mAllObj.size()); }

    void Declare(Fields& fields) override;

    Ref<SceneObject> Temple;
    Ref<SceneObject> PathEff100;
    Ref<SceneObject> PathEff200;
    Ref<SceneObject> PathEff300;
    Ref<SceneObject> PathEff400;
    Ref<SceneObject> PathEff500;
    Ref<SceneObject> PathEff600;
    int Size = 128;
    std::string StyleName;
    bool IsStopMove = false;

private:
    Routine BeginShowPath(int sx, int sy, int ex, int ey, int type);
    Routine ShowPathEff1(Ref<PushBoxViewMapInfo> piece, int type, int sx, int sy, int ex, int ey);
    Ref<SceneObject> StreakTemplate(int type) const;

    std::map<const SceneObject*, Ref<SceneObject>> mAllObj;
    std::vector<Ref<SceneObject>> mPathEffList;
    std::deque<Ref<SceneObject>> mPool;
};

}  // namespace QZ::Game
