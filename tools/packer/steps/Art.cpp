// SVG art. The sprites of a folder make one atlas, except in the groups whose pictures are loaded one by one.
#include <map>

#include "platform/packing/Addresses.h"
#include "tools/packer/Plan.h"
#include "tools/packer/art/AtlasMaker.h"

namespace packer {
namespace {

using namespace platform;
using SheetPtr = std::shared_ptr<const Sheet>;
using IconsPtr = std::shared_ptr<const IconSet>;

// Goes into the key of both kinds of art job, so a new value changes those keys even when no
// source has changed.
constexpr std::string_view kVersion = "3";

// A file whose name begins with an underscore gives no sprites of its own; PlanArt only offers its
// sheet to other files.
bool IsShared(const Source& source) { return source.Relative.filename().native().starts_with('_'); }

// The shared sheets of the source's folder and of those above it, the outermost first.
std::vector<SheetPtr> SharedWith(const Source& source, const std::multimap<Path, SheetPtr>& shared) {
    std::vector<SheetPtr> visible;
    for (const auto& [folder, sheet] : shared) {
        // The added slash keeps a folder from matching a longer name: "a/b" takes in "a/b/x.svg"
        // but not "a/bc/x.svg". The map is sorted by path, and a folder sorts before those inside
        // it, which gives the promised order.
        if (source.Relative.native().starts_with(folder.native() + "/")) visible.push_back(sheet);
    }
    return visible;
}

// The address that the sheet's sprites lie below. A file directly in art/ or in a group's folder stands for a folder.
std::string FolderOf(const Sheet& sheet) {
    const std::string address = sheet.File().Address();
    const std::string folder(AddressFolder(address));
    const AssetGroup* group = FindAssetGroup(folder);
    // A group without atlases never counts as top, so its sheets keep their plain folder.
    const bool isTop = folder.empty() || (group && group->HasAtlases && !Contains(folder, "/"));
    // If "ui" is a group with atlases, the sheet "ui/buttons" gives "ui/buttons", and its sprites
    // lie below that. A sheet that is one picture stays in "ui".
    return isTop && !sheet.IsOnePicture() ? address : folder;
}

// Inside a group only a deeper folder makes an atlas: with atlases allowed in "ui", "ui/buttons"
// is one and "ui" itself is not. Outside the groups any folder but the empty one is.
bool IsAtlas(const std::string& folder) {
    const AssetGroup* group = FindAssetGroup(folder);
    return group ? group->HasAtlases && Contains(folder, "/") : !folder.empty();
}

// The picture is an atlas of a single drawing. Its key covers the whole sheet, so editing one
// sprite remakes every picture of that sheet.
AssetJob PictureJob(const std::string& folder, const SheetPtr& sheet, const Sheet::Sprite& sprite,
                    const IconsPtr& icons) {
    return {
        .Kind = PackedKind::Picture,
        .Address = Path(folder) / sprite.Name,
        .Where = sprite.Declaration.Where(),
        .MarkedBuiltIn = sheet->File().IsMarkedBuiltIn(),
        .Key = HashOf({kVersion, icons->Hash(), sheet->Hash()}),
        .Make = [=] { return MakeAtlas({ComposeDrawing(*sheet, sprite, *icons)}).Encode(); },
    };
}

// Needs at least one sheet, as the first one gives the job its place and its built-in mark.
// PlanArt makes a folder's entry only when it adds a sheet to it.
AssetJob AtlasJob(const std::string& folder, const std::vector<SheetPtr>& sheets, const IconsPtr& icons) {
    const Source& first = sheets.front()->File();
    AssetJob job{PackedKind::Atlas, folder, first.AtLine(1), first.IsMarkedBuiltIn(), {}, {}, {}, {}};
    std::string hashes;
    for (const SheetPtr& sheet : sheets) {
        if (sheet->File().IsMarkedBuiltIn() != job.MarkedBuiltIn) {
            throw SourceError(sheet->Root().Where(), "only some of the atlas \"" + folder + "\" is built in");
        }
        // The hashes are joined in the order of the sheets, so adding, removing or reordering a
        // sheet changes the key too.
        hashes += sheet->Hash();
        for (const Sheet::Sprite& sprite : sheet->Sprites()) {
            job.Sprites.push_back({folder + "/" + sprite.Name, sprite.Declaration.Where()});
        }
    }
    job.Key = HashOf({kVersion, icons->Hash(), hashes});
    // Copies the shared pointers, which keeps the sheets and icons alive until the job runs.
    // Nothing is drawn during planning.
    job.Make = [=] {
        std::vector<Drawing> drawings;
        for (const SheetPtr& sheet : sheets) {
            for (const Sheet::Sprite& sprite : sheet->Sprites())
                drawings.push_back(ComposeDrawing(*sheet, sprite, *icons));
        }
        return MakeAtlas(std::move(drawings)).Encode();
    };
    return job;
}

void PlanArt(Plan& plan) {
    const std::vector<SourcePtr> sources = plan.Sources("art", ".svg");
    if (sources.empty()) return;
    const auto icons = std::make_shared<const IconSet>(plan.Options().Icons);

    std::multimap<Path, SheetPtr> shared;
    // The shared sheets are gathered in a pass of their own, because a sheet needs them when it is
    // built and they may come later in the list. They see no shared sheets themselves.
    for (const SourcePtr& source : sources) {
        if (!IsShared(*source)) continue;
        shared.emplace(source->Relative.parent_path(), std::make_shared<Sheet>(source, std::vector<SheetPtr>()));
    }

    std::map<std::string, std::vector<SheetPtr>> folders;
    for (const SourcePtr& source : sources) {
        if (IsShared(*source)) continue;
        // A sheet that throws joins no folder, and the other sources are still read.
        plan.Try([&] {
            const auto sheet = std::make_shared<const Sheet>(source, SharedWith(*source, shared));
            folders[FolderOf(*sheet)].push_back(sheet);
        });
    }

    for (const auto& [folder, sheets] : folders) {
        if (IsAtlas(folder)) {
            plan.Assets.push_back(AtlasJob(folder, sheets, icons));
            continue;
        }
        for (const SheetPtr& sheet : sheets) {
            for (const Sheet::Sprite& sprite : sheet->Sprites())
                plan.Assets.push_back(PictureJob(folder, sheet, sprite, icons));
        }
    }
}

const Step kStep("art", PlanArt);

}  // namespace
}  // namespace packer
