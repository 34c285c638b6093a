/*
 * Draws the trail of a slide with two independent routines: one lays fading dots cell by cell, the
 * other stretches a streak behind the piece on long slides. Dots come from a pool and go back to
 * it when their fade ends, while a streak is cloned for its slide and destroyed afterwards.
 * `OnInit` must run first, since it sets the cell size, hides the templates and fills the pool.
 * Board rows count downward and anchored positions upward, hence the negated y values.
 */
#include "features/puzzle/MapMovePathEff.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "features/puzzle/PushBoxViewMapInfo.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Image.h"
#include "ui/effects/SmallAnimations.h"

namespace QZ::Game {

REGISTER_COMPONENT(MapMovePathEff);

void MapMovePathEff::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(Temple, PathEff100, PathEff200, PathEff300, PathEff400, PathEff500, PathEff600);
}

void MapMovePathEff::OnInit(int w, int h, int size) {
    Size = size;
    if (Temple) Temple->SetActive(false);
    // Filled once, on the first start; `Clear` uses the list to tell templates from clones.
    if (mPathEffList.empty()) mPathEffList = {PathEff100, PathEff200, PathEff300, PathEff400, PathEff500, PathEff600};
    for (const auto& streak : mPathEffList) {
        if (streak) streak->SetActive(false);
    }
    const int wanted = std::max(w, h);
    // A pool that is too small gets a full `wanted` more, not just the difference: 3 dots with 8
    // wanted become 11.
    if (static_cast<int>(mPool.size()) < wanted) {
        for (int i = 0; i < wanted; ++i) {
            if (const auto dot = CreateNew()) mPool.push_back(dot);
        }
    }
}

Ref<SceneObject> MapMovePathEff::CreateNew() {
    const Ref<SceneObject> dot = MapStyleMaker::CreateEff(0, 0, Size, "Path", Temple, Object());
    if (!dot) return nullptr;
    dot->SetActive(false);
    // Every new dot is also recorded here, whether it is in the pool or on the board, which is
    // what `DotCount` counts.
    mAllObj[dot.Get()] = dot;
    return dot;
}

Ref<SceneObject> MapMovePathEff::GetMoveObj() {
    // Empty references are dropped on the way; once the pool runs dry, a new dot is made, so a
    // long slide is not limited by the pool.
    while (!mPool.empty()) {
        const Ref<SceneObject> dot = mPool.front();
        mPool.pop_front();
        if (dot) return dot;
    }
    return CreateNew();
}

// Called by the dot's own fade, set up in `BeginShowPath`; the dot is hidden before it can be
// handed out again.
void MapMovePathEff::OnTweenEnd(SceneObject& dot) {
    dot.SetActive(false);
    mPool.emplace_back(dot);
}

std::string MapMovePathEff::GetSprite(const std::string& /*style*/, int type) {
    // Types 502 to 506 pick sprites 2 to 6 and all others sprite 1. A piece of type 203 becomes
    // 503 in `StyleType` and gets "pushbox:Icon_P_003".
    if (type >= 502 && type <= 506) return "pushbox:Icon_P_00" + std::to_string(type - 500);
    return "pushbox:Icon_P_001";
}

void MapMovePathEff::SetMovePath(const Ref<PushBoxViewMapInfo>& piece, int type, int sx, int sy, int ex, int ey) {
    StartRoutine(BeginShowPath(sx, sy, ex, ey, type));
    StartRoutine(ShowPathEff1(piece, type, sx, sy, ex, ey));
}

// One dot on the start cell and on every cell before the end, 0.03 s apart, each fading in 0.8 s.
Routine MapMovePathEff::BeginShowPath(int sx, int sy, int ex, int ey, int type) {
    // Only one axis steps, x before y, so the slide must run along a row or a column for the end
    // test below to be met. From column 2 to column 5 the dots lie on 2, 3 and 4.
    const int stepX = ex > sx ? 1 : (ex < sx ? -1 : 0);
    const int stepY = stepX != 0 ? 0 : (ey > sy ? 1 : (ey < sy ? -1 : 0));
    if (stepX == 0 && stepY == 0) co_return;
    int x = sx;
    int y = sy;
    bool reached = false;
    while (!reached && !IsStopMove) {
        if (const Ref<SceneObject> dot = GetMoveObj()) {
            dot->SetAnchoredPosition({static_cast<float>(x * Size), static_cast<float>(-y * Size)});
            if (const auto image = dot->Get<Image>())
                image->SetSprite(API().IconMgr->GetComAtlasImg(GetSprite(StyleName, StyleType(type))));
            if (const auto fade = dot->Get<UIColorAnimation>()) {
                // Set before the fade starts, so that its end finds the way back to the pool.
                fade->AniCallBack = {this, &MapMovePathEff::OnTweenEnd};
                fade->OnChangeAlpha(1, 0, kDotFadeSeconds);
            } else {
                dot->SetActive(true);
            }
        }
        co_await platform::Seconds{kDotSeconds};
        x += stepX;
        y += stepY;
        reached = x == ex && y == ey;
    }
}

// The last two digits choose the template: 203 gives `PathEff300`, and anything outside 2 to 6
// gives `PathEff100`.
Ref<SceneObject> MapMovePathEff::StreakTemplate(int type) const {
    switch (type % 100) {
        case 2:
            return PathEff200;
        case 3:
            return PathEff300;
        case 4:
            return PathEff400;
        case 5:
            return PathEff500;
        case 6:
            return PathEff600;
        default:
            return PathEff100;
    }
}

// The streak stretches from the start cell to the sliding piece, until its frames have played.
Routine MapMovePathEff::ShowPathEff1(Ref<PushBoxViewMapInfo> piece, int type, int sx, int sy, int ex, int ey) {
    // The length in cells along the axis that changes: column 1 to column 6 is 5, just enough for
    // a streak.
    const int n = sx == ex ? std::abs(sy - ey) : std::abs(sx - ex);
    if (n < kStreakCells) co_return;
    const Ref<SceneObject> prefab = StreakTemplate(type);
    if (!prefab) co_return;
    const Ref<SceneObject> streak = prefab->Clone(Object());
    if (!streak) co_return;
    streak->SetName(prefab->Name());
    const Ref<UISpriteAnimation> frames = streak->Get<UISpriteAnimation>();
    float angle = 0;
    // Left is 0, right 180, up -90 and down 90 degrees; a smaller row number means up.
    if (sy == ey) angle = ex < sx ? 0.0f : 180.0f;
    if (sx == ex) angle = ey < sy ? -90.0f : 90.0f;
    streak->SetLocalRotation({0, 0, angle});
    const float size = static_cast<float>(Size);
    streak->SetSize({static_cast<float>(n) * size, size});
    streak->SetAnchoredPosition({(static_cast<float>(sx) + 0.5f) * size, -(static_cast<float>(sy) + 0.5f) * size});
    streak->SetActive(true);
    if (frames) {
        frames->Loop = false;
        frames->Replay();
    }
    // The start cell's corner, not its centre, is the point from which the piece's anchored
    // position is measured.
    const Vec2 corner{static_cast<float>(sx) * size, -static_cast<float>(sy) * size};
    while (true) {
        co_await platform::EndOfFrame{};
        // The streak may have gone during the wait, for example through `Clear`, so it is tested
        // again each frame.
        if (!streak) co_return;
        if (!frames || !frames->IsPlaying) {
            streak->Destroy();
            co_return;
        }
        float width = static_cast<float>(n) * size;
        if (piece) {
            const Vec2 d = piece->GetAncPos() - corner;
            // Half a cell comes off because the streak begins at the start cell's centre: with
            // cells of 128, a piece 384 away gives a width of 320.
            width = static_cast<float>(static_cast<int>(std::sqrt(d.x * d.x + d.y * d.y)) - Size / 2);
        }
        streak->SetSize({width, size});
    }
}

void MapMovePathEff::Clear() {
    mPool.clear();
    mAllObj.clear();
    // The children are copied first, because destroying them while walking the owner's list could
    // change that list.
    std::vector<Ref<SceneObject>> children;
    for (const auto& child : Object().OwnedChildren()) children.emplace_back(child.get());
    for (const auto& child : children) {
        if (!child || child == Temple) continue;
        if (std::ranges::find(mPathEffList, child) != mPathEffList.end()) continue;
        // The fields are compared as well, since `mPathEffList` is still empty if `OnInit` has not
        // run.
        if (child == PathEff100 || child == PathEff200 || child == PathEff300 || child == PathEff400 ||
            child == PathEff500 || child == PathEff600)
            continue;
        child->Destroy();
    }
}

}  // namespace QZ::Game
