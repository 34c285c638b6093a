#include "puzzle/MapEvents.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "puzzle/GameMap.h"

namespace QZ::Game {
namespace {

bool IsGroup(int group, MVOGroup of) { return group == static_cast<int>(of); }

// Free for a guard or gold: not a wall or target, no overlay, no piece.
bool IsFreeForPlacing(const MapVO* vo) {
    return vo && !IsGroup(vo->Group(), MVOGroup::Block) && !IsGroup(vo->Group(), MVOGroup::Target) &&
           vo->AppendLen() == 0 && !vo->IsActorIn();
}

template <class Map>
auto* FindOr(Map& map, const std::string& key) {
    auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

}  // namespace

std::vector<QZBase::Vec2I> KnightMoveCells(int x, int y) {
    static constexpr int kSteps[] = {-2, -1, 1, 2};
    std::vector<QZBase::Vec2I> cells;
    for (int dx : kSteps)
        for (int dy : kSteps)
            if (std::abs(dx) != std::abs(dy)) cells.push_back({x + dx, y + dy});
    return cells;
}

int MapEventParam::Int(const std::string& key) const {
    const int* value = FindOr(mIntDic, key);
    return value ? *value : 0;
}

bool MapEventParam::GetInt(const std::string& key, int& value) const {
    const int* found = FindOr(mIntDic, key);
    value = found ? *found : 0;
    return found != nullptr;
}

float MapEventParam::Float(const std::string& key) const {
    const float* value = FindOr(mFloatDic, key);
    return value ? *value : 0.0f;
}

bool MapEventParam::GetFloat(const std::string& key, float& value) const {
    const float* found = FindOr(mFloatDic, key);
    value = found ? *found : 0.0f;
    return found != nullptr;
}

std::string MapEventParam::String(const std::string& key) const {
    const std::string* value = FindOr(mStringDic, key);
    return value ? *value : std::string();
}

bool MapEventParam::GetString(const std::string& key, std::string& value) const {
    const std::string* found = FindOr(mStringDic, key);
    value = found ? *found : std::string();
    return found != nullptr;
}

bool MapEvent::RecvParam(const MapEventParam& /*param*/) { return true; }

bool VOStopEvent::RecvParam(const MapEventParam& param) {
    int value = 0;
    if (param.GetInt("X", value)) X = value;
    if (param.GetInt("Y", value)) Y = value;
    if (param.GetInt("LastX", value)) LX = value;
    if (param.GetInt("LastY", value)) LY = value;
    return true;
}

bool VOAwardEvent::RecvParam(const MapEventParam& param) {
    VOStopEvent::RecvParam(param);
    AwardList.clear();
    if (X == LX) {
        for (int y = std::min(Y, LY); y <= std::max(Y, LY); ++y)
            if (const MapVO* vo = mGameMap->GetMapVOByPos(X, y); vo && vo->IsAwardIn()) AwardList.push_back({X, y});
    } else if (Y == LY) {
        for (int x = std::min(X, LX); x <= std::max(X, LX); ++x)
            if (const MapVO* vo = mGameMap->GetMapVOByPos(x, Y); vo && vo->IsAwardIn()) AwardList.push_back({x, Y});
    }
    return true;
}

void VOAwardEvent::Do() {
    for (const QZBase::Vec2I& cell : AwardList) {
        MapVO* vo = mGameMap->GetMapVOByPos(cell.X, cell.Y);
        if (!vo) continue;
        for (int i = 0; i < vo->AppendLen(); ++i)
            if (vo->GetAppend(i)->OriginalData() == MapAppendCode::Gold) ++mGameMap->mCollectedGold;
        vo->ClearAppend(MapAppendCode::Gold);
    }
}

bool VOChallengeEvent::RecvParam(const MapEventParam& param) {
    VOStopEvent::RecvParam(param);
    int combo = 0;
    LastComboNum = param.GetInt("Combo", combo) ? combo : 0;
    GameMap& map = *mGameMap;
    std::set<int> candidates;
    for (int x = 0; x < map.MapSizeW; ++x)
        for (int y = 0; y < map.MapSizeH; ++y)
            if (const MapVO* vo = map.GetMapVOByPos(x, y);
                vo && vo->OriginalData() == 0 && vo->AppendLen() == 0 && !vo->IsActorIn())
                candidates.insert(x * KeyH + y);
    BlockPos = GuidePos = GoldPos = {-1, -1};
    if (const MapVO* left = map.GetMapVOByPos(LX, LY); left && !IsGroup(left->Group(), MVOGroup::Block) &&
                                                       !IsGroup(left->Group(), MVOGroup::Target) && !left->IsActorIn())
        BlockPos = {LX, LY};
    std::vector<QZBase::Vec2I> list;
    for (const QZBase::Vec2I& cell : KnightMoveCells(X, Y))
        if (IsFreeForPlacing(map.GetMapVOByPos(cell.X, cell.Y)) && candidates.contains(cell.X * KeyH + cell.Y))
            list.push_back(cell);
    if (!list.empty()) {
        const int i = map.NextRandomInt(static_cast<int>(list.size()));
        GuidePos = list[static_cast<std::size_t>(i)];
        list.erase(list.begin() + i);
        if (!list.empty()) GoldPos = list[static_cast<std::size_t>(map.NextRandomInt(static_cast<int>(list.size())))];
    }
    return true;
}

void VOChallengeEvent::Do() {
    GameMap& map = *mGameMap;
    if (GoldPos.X >= 0 && GoldPos.Y >= 0) map.AppendMapData(GoldPos.X, GoldPos.Y, MapAppendCode::Gold);
    if (GuidePos.X >= 0 && GuidePos.Y >= 0)
        if (AppendVO* guard = map.AppendMapData(GuidePos.X, GuidePos.Y, MapAppendCode::Guard)) guard->SetAliveStep(4);
    if (BlockPos.X >= 0 && BlockPos.Y >= 0) map.AppendMapData(BlockPos.X, BlockPos.Y, MapAppendCode::Block);
}

void VOGuardEvent::Do() {
    GameMap& map = *mGameMap;
    map.ClearAllAppend(MapAppendCode::Guard);
    for (const QZBase::Vec2I& cell : KnightMoveCells(X, Y))
        if (IsFreeForPlacing(map.GetMapVOByPos(cell.X, cell.Y)))
            map.AppendMapData(cell.X, cell.Y, MapAppendCode::Guard);
}

bool VOHelpEvent::RecvParam(const MapEventParam& param) {
    if (!param.GetInt("LastX", LastX) || !param.GetInt("LastY", LastY)) return false;
    return VOStopEvent::RecvParam(param);
}

void VOHelpEvent::Do() {
    GameMap& map = *mGameMap;
    map.ClearAllAppend(MapAppendCode::Helper);
    if (map.ActiveHelperCount() < 1 || LastX < 0 || LastY < 0 || !map.TrySubActiveHelperCount()) return;
    if (const MapVO* vo = map.GetMapVOByPos(LastX, LastY);
        vo && !IsGroup(vo->Group(), MVOGroup::Block) && !vo->IsActorIn())
        map.AppendMapData(LastX, LastY, MapAppendCode::Helper);
}

void MapEventPool::Destroy(std::unique_ptr<MapEvent> vo) {
    if (!vo) return;
    std::string kind = vo->KindName();
    mTypeEventDic[kind].push_back(std::move(vo));
}

int MapEventPool::IdleCount(const std::string& kind) const {
    const auto found = mTypeEventDic.find(kind);
    return found == mTypeEventDic.end() ? 0 : static_cast<int>(found->second.size());
}

}  // namespace QZ::Game
