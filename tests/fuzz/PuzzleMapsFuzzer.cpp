// Feeds one text to the puzzle map's readers: the first byte picks the map text, the map XML or a solution log.
// Nothing may crash, and what is read must survive being written and read back.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <pugixml.hpp>

#include "platform/base/Log.h"
#include "puzzle/GameMap.h"
#include "puzzle/MapSuccessLog.h"
#include "puzzle/PuzzleAttempt.h"

namespace QZ::Game {
namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

std::string CodesOf(const GameMap& map) {
    std::string codes;
    for (int x = 0; x < map.MapSizeW; ++x)
        for (int y = 0; y < map.MapSizeH; ++y) codes += std::to_string(map.GetMapVOByPos(x, y)->OriginalData()) + ",";
    return codes;
}

void MapText(const std::string& text) {
    GameMap map;
    map.MapSizeW = 6;
    map.MapSizeH = 5;
    map.BuildEmptyMapData(6, 5);
    map.ReadMapText(text);
    GameMap back;
    back.MapSizeW = 6;
    back.MapSizeH = 5;
    back.BuildEmptyMapData(6, 5);
    back.ReadMapText(map.MakeCellDataDispersedPos());
    Require(CodesOf(back) == CodesOf(map));
    // A play of random swipes on what was read.
    map.ResetMapData();
    PuzzleAttempt attempt;
    attempt.Start(map, 0);
    for (std::size_t i = 0; i + 2 < text.size() && i < 60; i += 3) {
        int ex = 0;
        int ey = 0;
        if (attempt.Move(text[i] % 7, text[i + 1] % 6, static_cast<GMapMoveDir>(text[i + 2] & 3), ex, ey)) {
            if (attempt.Judge().Verdict == PuzzleVerdict::HitEnemy) attempt.RollBack();
        }
    }
}

void MapXml(const std::string& text) {
    pugi::xml_document doc;
    if (!doc.load_string(text.c_str())) return;
    const std::unique_ptr<GameMap> map = GameMap::CreateFromXML(doc.first_child().internal_object());
    if (!map) return;
    map->InitMapData_None(doc.first_child().internal_object());
    map->ResetMapData();
}

void Log(const std::string& text) {
    MapSuccessLog log;
    if (!log.InitByStr(text)) return;
    MapSuccessLog back;
    back.InitByStr(log.BuildSaveStr());
    Require(back.BuildSaveStr() == log.BuildSaveStr());
}

}  // namespace
}  // namespace QZ::Game

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    platform::SetLogSink([](platform::LogLevel, std::string_view) {});
    switch (data[0] % 3) {
        case 0:
            QZ::Game::MapText(text);
            break;
        case 1:
            QZ::Game::MapXml(text);
            break;
        default:
            QZ::Game::Log(text);
            break;
    }
    return 0;
}
