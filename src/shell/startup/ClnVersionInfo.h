// A row of the table of client versions.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "network/calls/StartupRecords.h"
#include "tables/codecs/FeatureCodecs.h"
#include "tables/store/TabCell.h"

namespace QZ::Game {

enum class ClnVerKind { Incremental, Break, Preview, Debug = 999 };

struct ClnVersionInfo {
    using VO = ClnVerPkgVO;

    // None unless the row has the table's seven cells.
    static std::optional<ClnVersionInfo> Build(const TabRow& row);
    // Whether `a` comes first, which the higher version does.
    static bool Sort(const ClnVersionInfo& a, const ClnVersionInfo& b) { return a.Version > b.Version; }
    // The packages for that platform or for all.
    void GetPkg(PKGPlatform platform, const std::function<void(const ClnVersionVO&)>& action) const;

    int IKey = 0;
    int Version = 0;
    ClnVerKind VerKind{};
    std::string VerFlag;
    PKGKind Kind{};
    std::vector<VO> mList{};
};

}  // namespace QZ::Game
