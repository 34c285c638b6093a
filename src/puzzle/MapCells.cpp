#include "puzzle/MapCells.h"

#include <algorithm>

namespace QZ::Game {
namespace {

constexpr int kAnd = MapArriveResult::Through | MapArriveResult::Arrive | MapArriveResult::CanLeave;
constexpr int kOr = MapArriveResult::ForceStop | MapArriveResult::GameFail;

bool IsGroup(int group, MVOGroup of) { return group == static_cast<int>(of); }

}  // namespace

MapArriveResult& MapArriveResult::operator+=(const MapArriveResult& other) {
    mResult |= other.mResult;
    return *this;
}

MapArriveResult& MapArriveResult::operator-=(const MapArriveResult& other) {
    mResult &= ~other.mResult;
    return *this;
}

MapArriveResult& MapArriveResult::operator&=(const MapArriveResult& other) {
    mResult = (mResult & other.mResult & kAnd) | ((mResult | other.mResult) & kOr);
    return *this;
}

MapArriveResult MapArriveCalc::CalcArrive(const IMapVO& vomain, const IMapVO* /*voarrive*/) {
    MapArriveResult result;
    const bool free = vomain.Value() == 0;
    switch (static_cast<MVOGroup>(vomain.Group())) {
        case MVOGroup::None:
        case MVOGroup::Target:
            result.CanThrough(free);
            result.CanArrive(free);
            result.CanLeaveCell(true);
            break;
        case MVOGroup::Actor:
            result.CanThrough(free);
            result.CanArrive(free);
            result.CanLeaveCell(free);
            break;
        case MVOGroup::Award:
            result.CanThrough(true);
            result.CanArrive(true);
            result.CanLeaveCell(true);
            break;
        case MVOGroup::Block:
            result.IsForceStop(true);
            break;
        case MVOGroup::Enemy:
            result.CanArrive(true);
            result.IsForceStop(true);
            result.IsGameFail(true);
            break;
        default:
            break;
    }
    return result;
}

AppendVO::AppendVO(int value)
    : mOriginalData(value),
      mFlag(CellCode::FlagOf(value)),
      mGroup(CellCode::GroupOf(value)),
      mType(CellCode::TypeOf(value)) {}

MapArriveResult AppendVO::CheckVO(const IMapVO* vo) const { return MapArriveCalc::CalcArrive(*this, vo); }

std::unique_ptr<MapVO> MapVO::Make(int value) {
    auto vo = std::make_unique<MapVO>();
    vo->Init(value);
    return vo;
}

void MapVO::Init(int value) {
    mOriginalData = value;
    mFlag = CellCode::FlagOf(value);
    mGroup = CellCode::GroupOf(value);
    mType = CellCode::TypeOf(value);
}

void MapVO::Reset() {
    mValue = IsActor() ? mType : 0;
    mAppendList.clear();
}

MapArriveResult MapVO::CheckVO(const IMapVO* vo) const {
    MapArriveResult result = MapArriveCalc::CalcArrive(*this, vo);
    for (const auto& append : mAppendList) result &= append->CheckVO(vo);
    return result;
}

bool MapVO::AnyAppendOf(MVOGroup group) const {
    return std::ranges::any_of(mAppendList, [group](const auto& append) { return IsGroup(append->Group(), group); });
}

bool MapVO::Success() const { return (IsGroup(mGroup, MVOGroup::Target) && mValue == mType) || mValue == 0; }

bool MapVO::GameFail() const { return mValue != 0 && IsEnemyIn(); }

bool MapVO::IsEnemyIn() const { return IsGroup(mGroup, MVOGroup::Enemy) || AnyAppendOf(MVOGroup::Enemy); }

bool MapVO::IsAwardIn() const { return IsGroup(mGroup, MVOGroup::Award) || AnyAppendOf(MVOGroup::Award); }

bool MapVO::IsCanMoveIn() const {
    if (IsGroup(mGroup, MVOGroup::Block)) return false;
    if (!IsGroup(mGroup, MVOGroup::Enemy) && mValue != 0) return false;
    return !AnyAppendOf(MVOGroup::Block) && !AnyAppendOf(MVOGroup::HelpActor);
}

bool MapVO::IsNeverMoveIn() const { return !IsGroup(mGroup, MVOGroup::Block) && !AnyAppendOf(MVOGroup::Block); }

AppendVO* MapVO::GetAppend(int index) const {
    if (index < 0 || index >= AppendLen()) return nullptr;
    return mAppendList[static_cast<std::size_t>(index)].get();
}

void MapVO::DelAppendByIndex(int index) {
    if (index < 0 || index >= AppendLen()) return;
    mAppendList.erase(mAppendList.begin() + index);
}

AppendVO* MapVO::SetAppend(int value) {
    if (IsGroup(mGroup, MVOGroup::Block) || mValue != 0) return nullptr;
    for (const auto& append : mAppendList)
        if (append->OriginalData() == value) return append.get();
    return mAppendList.emplace_back(std::make_unique<AppendVO>(value)).get();
}

void MapVO::ClearAppend(int value) {
    if (value == 0) {
        mAppendList.clear();
        return;
    }
    std::erase_if(mAppendList, [value](const auto& append) { return append->OriginalData() == value; });
}

bool MapVO::RemoveDeadAppends() {
    return std::erase_if(mAppendList, [](const auto& append) { return !append->IsAlive(); }) > 0;
}

bool MapVO::SetValue(const MapVO& vo) {
    if (mValue != 0) return false;
    mValue = vo.mValue;
    return true;
}

bool MapVO::SetValue(int value) {
    if (mValue != 0) return false;
    mValue = value % 100;
    return true;
}

bool MapVO::ExchangeValue(MapVO& vo) {
    std::swap(mValue, vo.mValue);
    std::swap(BindMapCell, vo.BindMapCell);
    return true;
}

std::unique_ptr<MapVO> MapVO::Clone() const {
    auto vo = std::make_unique<MapVO>();
    CloneTo(vo.get());
    return vo;
}

void MapVO::CloneTo(MapVO* vo) const {
    if (!vo) return;
    vo->mOriginalData = mOriginalData;
    vo->mFlag = mFlag;
    vo->mGroup = mGroup;
    vo->mType = mType;
    vo->mValue = mValue;
    vo->X = X;
    vo->Y = Y;
}

}  // namespace QZ::Game
