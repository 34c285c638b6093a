/*
 * Converts a puzzle map between its cell grid, the compact group text and XML. Group text, XML
 * cells and range calls reach the grid through SetInitMapData, one cell at a time, after their
 * lists or ranges have been expanded against the map's size. Plain number lines fill a new grid
 * directly. Writing goes the other way from each cell's original code and leaves out cells whose
 * code is 0. The size therefore has to be set before any cells are read, and MapInitOver tells
 * whether a load has completed.
 */
#include "puzzle/MapText.h"

#include <pugixml.hpp>

#include "foundation/log/LogManager.h"
#include "foundation/util/XMLTools.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "puzzle/GameMap.h"

namespace QZ::Game {
namespace {

// Puts commas between the values only, so {1,3} gives "1,3" and an empty list gives an empty text.
std::string Joined(const std::vector<int>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) text += ',';
        text += std::to_string(values[i]);
    }
    return text;
}

// A list of the map text: every index below `all` when empty.
std::vector<int> ListOrAll(const std::string& str, int all) {
    // Only an empty text yields none here. With `all` at 4 it becomes 0,1,2,3, while "2" stays the
    // single index 2. Listed indexes are not checked against `all`.
    if (auto list = ConvertTools::StrToIntArr(str, ',')) return *list;
    std::vector<int> every;
    for (int i = 0; i < all; ++i) every.push_back(i);
    return every;
}

// Prints the node into a string for the error log, raw so that no indentation is added.
std::string NodeText(XmlNode node) {
    std::string text;
    struct Writer : pugi::xml_writer {
        std::string* Out;
        void write(const void* data, std::size_t size) override { Out->append(static_cast<const char*>(data), size); }
    } writer;
    writer.Out = &text;
    pugi::xml_node(node).print(writer, "", pugi::format_raw);
    return text;
}

}  // namespace

// An item that is no number keeps its place as 0, so "1,x,3" gives 1,0,3 and later items do not
// shift. None is kept apart from a list, which lets ListOrAll tell "everything" from given
// indexes.
std::optional<std::vector<int>> ConvertTools::StrToIntArr(const std::string& str, char separator) {
    if (str.empty()) return std::nullopt;
    std::vector<int> values;
    for (const std::string& item : platform::Split(str, std::string(1, separator)))
        values.push_back(platform::ParseInt(item).value_or(0));
    return values;
}

std::optional<std::vector<std::int64_t>> ConvertTools::StrToLongArr(const std::string& str, char separator) {
    if (str.empty()) return std::nullopt;
    std::vector<std::int64_t> values;
    for (const std::string& item : platform::Split(str, std::string(1, separator)))
        values.push_back(platform::ParseLong(item).value_or(0));
    return values;
}

// Groups by code first, then by column. Cells (2,1) and (2,3) of code 5 end up in one group,
// "2#1,3#5;".
void MapVOCompressorLineFirst::Add(int x, int y, int value) {
    CompressVO& vo = mDic[value];
    vo.Value = value;
    vo.mDic[x].push_back(y);
}

// The maps are ordered, so groups come out by rising code and then rising column, whatever the
// order of the Add calls. Only the rows inside a group keep the order in which they were added.
std::string MapVOCompressorLineFirst::ToStr() const {
    std::string text;
    for (const auto& [code, vo] : mDic)
        for (const auto& [x, ys] : vo.mDic)
            text += std::to_string(x) + "#" + Joined(ys) + "#" + std::to_string(code) + ";";
    return text;
}

// The mirror of the line-first form: cells (2,1) and (2,3) of code 5 need two groups here,
// "2#1#5;2#3#5;", but cells that share a row fit in one.
void MapVOCompressorColumnFirst::Add(int x, int y, int value) {
    CompressVO& vo = mDic[value];
    vo.Value = value;
    vo.mDic[y].push_back(x);
}

std::string MapVOCompressorColumnFirst::ToStr() const {
    std::string text;
    for (const auto& [code, vo] : mDic)
        for (const auto& [y, xs] : vo.mDic)
            text += Joined(xs) + "#" + std::to_string(y) + "#" + std::to_string(code) + ";";
    return text;
}

// ---- The map's text and XML forms

bool GameMap::SetInitMapDataCellStr(const std::string& xstr, const std::string& ystr, int value) {
    // The two lists are crossed, not paired: "1,2" with "3,4" sets four cells, (1,3), (1,4), (2,3)
    // and (2,4).
    const std::vector<int> xs = ListOrAll(xstr, MapSizeW);
    const std::vector<int> ys = ListOrAll(ystr, MapSizeH);
    for (int x : xs)
        for (int y : ys) SetInitMapData(x, y, value);
    return true;
}

// Returns the number of groups applied, not of cells. A piece without exactly three parts or with
// an unreadable code is skipped, and the rest is still read.
int GameMap::ReadMapText(const std::string& text) {
    int applied = 0;
    for (const std::string& piece : platform::Split(text, ";")) {
        const std::vector<std::string> parts = platform::Split(piece, "#");
        if (parts.size() != 3) continue;
        const std::optional<int> code = platform::ParseInt(parts[2]);
        if (!code) continue;
        SetInitMapDataCellStr(parts[0], parts[1], *code);
        ++applied;
    }
    return applied;
}

// Builds both forms and compares their lengths. Cells (0,0), (1,0) and (2,0) of code 7 take 18
// characters by column, "0#0#7;1#0#7;2#0#7;", and 10 by row, "0,1,2#0#7;", so the row form wins.
// On a tie the column form is returned.
std::string GameMap::MakeCellDataDispersedPos() const {
    MapVOCompressorLineFirst byColumn;
    MapVOCompressorColumnFirst byRow;
    for (const auto& column : MapArr) {
        for (const auto& vo : column) {
            if (vo->OriginalData() == 0) continue;
            byColumn.Add(vo->X, vo->Y, vo->OriginalData());
            byRow.Add(vo->X, vo->Y, vo->OriginalData());
        }
    }
    std::string lineFirst = byColumn.ToStr();
    std::string columnFirst = byRow.ToStr();
    return columnFirst.size() < lineFirst.size() ? columnFirst : lineFirst;
}

// Type 2 is the sole type with a text form here, and the XML writer stores the same number as
// DataType. Any other type gives an empty text.
std::string GameMap::MakeCellData(int type) const { return type == 2 ? MakeCellDataDispersedPos() : std::string(); }

std::unique_ptr<GameMap> GameMap::CreateFromXML(XmlNode node) {
    if (!node) return nullptr;
    auto map = std::make_unique<GameMap>();
    map->State = GameMapStatus::BuildIn;
    map->SetMapName(XMLTools::ChildStr(node, "MapName").value_or(""));
    map->SetMapID(XMLTools::ChildInt(node, "MapID"));
    map->Style = XMLTools::ChildStr(node, "MapStyle").value_or("");
    // A size that no board can show keeps the default.
    if (const int w = XMLTools::ChildInt(node, "SizeW"); IsBoardSide(w)) map->MapSizeW = w;
    if (const int h = XMLTools::ChildInt(node, "SizeH"); IsBoardSide(h)) map->MapSizeH = h;
    if (const int size = XMLTools::ChildInt(node, "CellSize"); size > 0) map->IconSize = size;
    // Must follow the size fields and precede the cells, since an empty x or y list expands to the
    // size set by then.
    map->BuildEmptyMapData(map->MapSizeW, map->MapSizeH);
    const std::vector<XmlNode> cells = XMLTools::ChildList(node, "Data/Cell");
    map->InitMapData_MappingCell(&cells);
    return map;
}

bool GameMap::InitMapData_MappingCell(const std::vector<XmlNode>* slist) {
    if (!slist) return false;
    // Stays false while the cells are being applied and turns true at the end, even when some
    // cells were logged and skipped. A null list returns before this and leaves the flag alone.
    MapInitOver = false;
    for (XmlNode node : *slist) {
        // A missing attribute reads as an empty text, so a Cell that has only y="3" covers the
        // whole of row 3.
        const std::string x = pugi::xml_node(node).attribute("x").as_string();
        const std::string y = pugi::xml_node(node).attribute("y").as_string();
        const std::optional<int> code = platform::ParseInt(pugi::xml_node(node).text().as_string());
        if (!code) {
            LogManager::Ins().LogError("InitMapData_MappingCell Err " + NodeText(node));
            continue;
        }
        if (!SetInitMapDataCellStr(x, y, *code))
            LogManager::Ins().LogError("SetInitMapDataCellStr Err " + NodeText(node));
    }
    MapInitOver = true;
    return true;
}

bool GameMap::AddXXMLNodeToXMLDoc(pugi::xml_document* doc) const {
    if (!doc) return false;
    // Reuses an existing MapList, so repeated calls with one document collect several maps under
    // it.
    pugi::xml_node list = doc->child("MapList");
    if (!list) list = doc->append_child("MapList");
    pugi::xml_node data = list.append_child("Mapdata");
    const auto add = [&data](const char* name, const std::string& text) {
        data.append_child(name).text().set(text.c_str());
    };
    add("MapName", GetMapName());
    add("MapID", std::to_string(GetMapID()));
    add("MapStyle", Style);
    add("SizeW", std::to_string(MapSizeW));
    add("SizeH", std::to_string(MapSizeH));
    add("CellSize", std::to_string(IconSize));
    add("DataType", "2");
    pugi::xml_node cells = data.append_child("Data");
    for (int y = 0; y < GridH(); ++y) {
        for (int x = 0; x < GridW(); ++x) {
            const MapVO* vo = GetMapVOByPos(x, y);
            if (vo->OriginalData() == 0) continue;
            pugi::xml_node cell = cells.append_child("Cell");
            cell.append_attribute("x").set_value(x);
            cell.append_attribute("y").set_value(y);
            // The flag digit is not written.
            cell.text().set(vo->GroupType());
        }
    }
    return true;
}

bool GameMap::InitMapData_None(XmlNode node) {
    std::vector<std::vector<int>> rows;
    // With an unusable height no lines are read, and the empty rows are passed on to be refused
    // there.
    if (!IsBoardSide(MapSizeH)) return SetInitMapDataNone(rows);
    // The line names count from 1, so Line1 holds row 0.
    for (int i = 1; i <= MapSizeH; ++i) rows.push_back(XMLTools::ChildIntList(node, "Data/Line" + std::to_string(i)));
    return SetInitMapDataNone(rows);
}

// Takes rows first, alldata[y][x], and needs exactly MapSizeH rows of MapSizeW codes. A wrong
// count or length leaves the map without cells and MapInitOver false; an unusable board size
// returns before the old cells are dropped.
bool GameMap::SetInitMapDataNone(const std::vector<std::vector<int>>& alldata) {
    MapInitOver = false;
    if (!IsBoardSide(MapSizeW) || !IsBoardSide(MapSizeH)) return false;
    MapArr.clear();
    if (static_cast<int>(alldata.size()) != MapSizeH) return false;
    for (const auto& row : alldata)
        if (static_cast<int>(row.size()) != MapSizeW) return false;
    BuildEmptyMapData(MapSizeW, MapSizeH);
    for (int y = 0; y < MapSizeH; ++y)
        for (int x = 0; x < MapSizeW; ++x)
            GetMapVOByPos(x, y)->Init(alldata[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
    MapInitOver = true;
    return true;
}

// Each text is "start,end" with the end not included: "1,4" covers columns 1 to 3. A lone "3" runs
// from 3 to the edge, and an empty ystr means every row, but an empty xstr is refused.
bool GameMap::SetInitMapDataCellStrRange(const std::string& xstr, const std::string& ystr, int value) {
    if (xstr.empty()) return false;
    const auto pair = [](const std::string& str) {
        const std::vector<int> list = ConvertTools::StrToIntArr(str, ',').value_or(std::vector<int>{});
        return std::pair{list.size() > 0 ? list[0] : -1, list.size() > 1 ? list[1] : -1};
    };
    const auto [x1, x2] = pair(xstr);
    const auto [y1, y2] = pair(ystr);
    // A given end needs a start from 0 up to that end. "4,2" is refused, while "2,2" passes and
    // sets nothing.
    const auto refused = [](int start, int end) { return end >= 0 && (start < 0 || start > end); };
    if (refused(x1, x2) || refused(y1, y2)) return false;
    return SetMapDataByRange(x1, x2, y1, y2, value);
}

// A negative end means the map's edge, and both ends are clamped to the board, so a range wholly
// outside sets nothing and still returns true.
bool GameMap::SetMapDataByRange(int x1, int x2, int y1, int y2, int value) {
    const int xend = x2 < 0 ? MapSizeW : std::min(x2, MapSizeW);
    const int yend = y2 < 0 ? MapSizeH : std::min(y2, MapSizeH);
    for (int x = std::max(x1, 0); x < xend; ++x)
        for (int y = std::max(y1, 0); y < yend; ++y) SetInitMapData(x, y, value);
    return true;
}

// Copies the cell objects themselves through Clone, along with name, ID and play settings. A map
// in any state but BuildIn or LoadOver gives null, so callers must check.
std::unique_ptr<GameMap> GameMap::CloneMap() const {
    if (State != GameMapStatus::BuildIn && State != GameMapStatus::LoadOver) return nullptr;
    auto map = std::make_unique<GameMap>();
    map->State = State;
    map->SetMapName(GetMapName());
    map->SetMapID(GetMapID());
    map->Style = Style;
    map->MapSizeW = MapSizeW;
    map->MapSizeH = MapSizeH;
    map->IconSize = IconSize;
    map->MapInitOver = MapInitOver;
    map->Kind = Kind;
    map->MapTime = MapTime;
    map->FreeHelp = FreeHelp;
    map->Step = Step;
    map->MapArr.resize(MapArr.size());
    for (std::size_t x = 0; x < MapArr.size(); ++x)
        for (const auto& vo : MapArr[x]) map->MapArr[x].push_back(vo->Clone());
    return map;
}

// Unlike CloneMap, this rebuilds the cells from their original codes and leaves this map's name,
// ID, State and Kind as they are. Cells of code 0 keep what BuildEmptyMapData gave them.
void GameMap::CloneDataFromMap(const GameMap& map) {
    Style = map.Style;
    MapSizeW = map.MapSizeW;
    MapSizeH = map.MapSizeH;
    IconSize = map.IconSize;
    MapInitOver = map.MapInitOver;
    BuildEmptyMapData(map.GridW(), map.GridH());
    for (int x = 0; x < map.GridW(); ++x)
        for (int y = 0; y < map.GridH(); ++y)
            if (const int code = map.GetMapVOByPos(x, y)->OriginalData(); code != 0) SetInitMapData(x, y, code);
}

std::unique_ptr<GameMap> GameMap::CreateFromFile(const std::string& /*filepath*/) {
    return std::make_unique<GameMap>();
}

}  // namespace QZ::Game
