/*
 * Reads a row of the version table into a record with its list of packages, and picks from that
 * list the packages for one platform.
 */
#include "shell/startup/ClnVersionInfo.h"

#include "staticdata/cache/RowReader.h"
#include "tables/declarations/Columns.h"

namespace QZ::Game {

std::optional<ClnVersionInfo> ClnVersionInfo::Build(const TabRow& row) {
    // Pkgs is the last column, so its index plus one is the number of cells a full row has.
    if (std::ssize(row) != TabColumn(TABClnVersion::Pkgs).Index + 1) return std::nullopt;
    const RowReader cells(row);
    ClnVersionInfo info{cells.Int(TABClnVersion::IKey), cells.Int(TABClnVersion::Version),
                        cells.Enum<ClnVerKind>(TABClnVersion::VerKind), cells.Str(TABClnVersion::VerFlag)};
    for (const CellText& entry : cells.Text(TABClnVersion::Pkgs).Split('|')) {
        const auto part = entry.Split(',');
        // Entries are parted by '|' and their fields by ','. A short entry is skipped without
        // losing the row; fields past the fifth are ignored.
        if (part.size() < 5) continue;
        info.mList.push_back(
            {part[0].Enum<PKGPlatform>(), part[1].Enum<PKGKind>(), part[2].Str(), part[3].Int(), part[4].Str()});
    }
    return info;
}

void ClnVersionInfo::GetPkg(PKGPlatform platform, const std::function<void(const ClnVersionVO&)>& action) const {
    for (const VO& package : mList) {
        if (package.Platform != PKGPlatform::All && package.Platform != platform) continue;
        action({static_cast<int>(package.PkgKind), package.FileSize, package.FileName, package.MD5});
    }
}

}  // namespace QZ::Game
