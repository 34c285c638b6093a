// The push with which a server replaces or adds one table row while the game runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/records/Record.h"
#include "tables/store/TabCell.h"

namespace QZ::Game {

struct OnTableChgNotify {
    static constexpr std::string_view kPushName = "OnTableChgNotify";
    static constexpr std::string_view kPayloadKey = "ChgDB";

    int ChgVersion = 0;  // not used
    int Kind = 0;        // not used
    std::string FileName;
    std::string SKey;
    std::optional<QZBase::MemoryStreamIntDic> Dic;  // the new cells, by column index

    void Tags(QZBase::RecordTags& tag) {
        tag(1, ChgVersion);
        tag(2, Kind);
        tag(3, FileName);
        tag(4, SKey);
        tag(5, Dic);
    }
};

// A row as it travels: by column index, without its null cells.
QZBase::MemoryStreamIntDic RowToBag(const TabRow& row);
// A column that the bag lacks is null, and an index that is no column is ignored.
TabRow RowFromBag(const QZBase::MemoryStreamIntDic& bag, int columnCount);

}  // namespace QZ::Game
