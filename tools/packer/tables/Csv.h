// Comma-separated text. A cell in double quotes may hold commas, line breaks and doubled quotes.
#pragma once

#include <string>
#include <vector>

#include "tools/packer/Source.h"

namespace packer {

struct CsvRecord {
    int Line = 1;  // where it starts
    std::vector<std::string> Cells;
};

// Empty lines and lines that start with '#' are passed over; nothing is trimmed. Throws `SourceError`.
std::vector<CsvRecord> ReadCsv(const Source& source);

}  // namespace packer
