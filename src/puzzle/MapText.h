// The map text of a puzzle map: groups "x-list#y-list#code;", an empty list meaning every column or row. The map
// editor writes it with two compressors, by column and by row, and keeps the shorter text.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace QZ::Game {

namespace ConvertTools {
// Each item a decimal integer, 0 when it is not one. None for an empty text.
std::optional<std::vector<int>> StrToIntArr(const std::string& str, char separator);
std::optional<std::vector<std::int64_t>> StrToLongArr(const std::string& str, char separator);
}  // namespace ConvertTools

// The cells of one code.
struct CompressVO {
    int Value = 0;
    // By x, the rows in the order added (line first); by y, the columns (column first).
    std::map<int, std::vector<int>> mDic;
};

// One group a column, listing its rows: "x#y1,y2#code;".
class MapVOCompressorLineFirst {
public:
    void Add(int x, int y, int value);
    std::string ToStr() const;

private:
    std::map<int, CompressVO> mDic;
};

// One group a row, listing its columns: "x1,x2#y#code;".
class MapVOCompressorColumnFirst {
public:
    void Add(int x, int y, int value);
    std::string ToStr() const;

private:
    std::map<int, CompressVO> mDic;
};

}  // namespace QZ::Game
