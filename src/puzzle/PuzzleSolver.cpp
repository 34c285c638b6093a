/*
 * Searches a map's moves breadth first by playing them on the GameMap itself. A state is restored
 * from its snapshot, every listed piece is tried in four directions, and each board not met before
 * becomes a node that points back to its parent. The nodes lie in one growing vector, which is
 * both the queue and the store of paths. Depth never falls along that vector, so the first move
 * that succeeds ends a shortest path. Each return leaves the map reset.
 */
#include "puzzle/PuzzleSolver.h"

#include <deque>
#include <string>
#include <unordered_map>

namespace QZ::Game {
namespace {

// The separators keep lists apart that would else read alike: values 1 and 23 give "1,23,", values
// 12 and 3 give "12,3,". The random state is part of the key, so equal boards with different
// random states count as two states.
std::string KeyOf(const GameMap::Snapshot& snapshot) {
    std::string key;
    for (int value : snapshot.Values) key += std::to_string(value) + ',';
    for (const auto& appends : snapshot.Appends) {
        key += ';';
        for (const auto& [code, alive] : appends) key += std::to_string(code) + ':' + std::to_string(alive) + ' ';
    }
    key += '|' + std::to_string(snapshot.ActiveHelperCount) + '|' + std::to_string(snapshot.RandomState);
    return key;
}

struct Node {
    GameMap::Snapshot State;
    // An index, since pointers into the vector would break when it grows; -1 marks the root.
    int Parent = -1;
    QZBase::Vec2I From;
    QZBase::Vec2I To;
    int Depth = 0;
};

}  // namespace

std::optional<MapSuccessLog> SolveMap(GameMap& map, SolveLimits limits) {
    map.ResetMapData();
    map.SeedRandom(static_cast<std::uint32_t>(map.GetMapID()));
    std::vector<Node> nodes{{.State = map.TakeSnapshot()}};
    std::unordered_map<std::string, int> seen{{KeyOf(nodes[0].State), 0}};
    // Walks from a node up to the root, which has no move of its own, then reverses. With node 5
    // under node 2 under node 0, the log holds the move of 2, then that of 5.
    const auto logOf = [&nodes](int index) {
        std::vector<const Node*> path;
        for (int i = index; i > 0; i = nodes[static_cast<std::size_t>(i)].Parent)
            path.push_back(&nodes[static_cast<std::size_t>(i)]);
        MapSuccessLog log;
        for (auto step = path.rbegin(); step != path.rend(); ++step) log.AddStep((*step)->From, (*step)->To);
        return log;
    };
    for (std::size_t at = 0; at < nodes.size(); ++at) {
        if (nodes[at].Depth >= limits.MaxMoves) continue;
        map.RestoreSnapshot(nodes[at].State);
        std::vector<MapVO*> pieces;
        map.GetActorList(0, 0, pieces);
        std::vector<QZBase::Vec2I> starts;
        for (const MapVO* piece : pieces) starts.push_back({piece->X, piece->Y});
        for (const QZBase::Vec2I start : starts) {
            for (int dir = 0; dir < 4; ++dir) {
                // The previous attempt has changed the board, so each direction starts from the
                // parent's state again.
                map.RestoreSnapshot(nodes[at].State);
                int endx = 0;
                int endy = 0;
                if (!map.MoveActor(start.X, start.Y, static_cast<GMapMoveDir>(dir), endx, endy)) continue;
                if (map.CheckCanNotMove() || map.CheckFail()) continue;
                Node next{
                    .Parent = static_cast<int>(at), .From = start, .To = {endx, endy}, .Depth = nodes[at].Depth + 1};
                // A solving node is stored without its snapshot, because only its move and parent
                // are read from here on.
                if (map.CheckSuccess()) {
                    nodes.push_back(std::move(next));
                    MapSuccessLog log = logOf(static_cast<int>(nodes.size()) - 1);
                    map.ResetMapData();
                    return log;
                }
                map.OnMoveEndEvent();
                if (map.CheckCanNotMove()) continue;
                next.State = map.TakeSnapshot();
                if (!seen.emplace(KeyOf(next.State), static_cast<int>(nodes.size())).second) continue;
                // The count includes the root, and reaching it gives the same empty result as an
                // exhausted search.
                if (static_cast<int>(nodes.size()) >= limits.MaxStates) {
                    map.ResetMapData();
                    return std::nullopt;
                }
                nodes.push_back(std::move(next));
            }
        }
    }
    map.ResetMapData();
    return std::nullopt;
}

}  // namespace QZ::Game
