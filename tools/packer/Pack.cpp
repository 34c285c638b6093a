/*
 * Turns one content folder into packed output in two rounds. The steps first fill a Plan; its
 * assets then become file jobs, either for the bundle folder in the cache or, when they belong to
 * no bundle, for the output folder. The bundles are brought up to date first, because the archive
 * is zipped from the finished files on disk. Errors in the plan or in a bundle end the run before
 * the output folder is touched.
 */
#include "tools/packer/Pack.h"

#include <fmt/format.h>

#include "platform/packing/Addresses.h"
#include "platform/packing/BundleManifest.h"
#include "platform/packing/Zip.h"
#include "tools/packer/Catalog.h"
#include "tools/packer/OutputFolder.h"

namespace packer {

using namespace platform;

namespace {

// Raise it when a format of platform/packing changes.
constexpr std::string_view kFormatVersion = "1";

FileJob ToFileJob(const AssetJob& asset, std::string output) {
    // The job keeps a reference to `asset`, so plan.Assets must neither grow nor go away until the
    // job has run.
    const auto make = [&asset] {
        // A set sorts the addresses and drops repeats, so the order of mention does not change the
        // packed bytes.
        std::set<std::string> references;
        for (const Mention& reference : asset.References) references.insert(reference.Address);
        return PackedAsset{
            asset.Kind, asset.Address, asset.Where.File, {references.begin(), references.end()}, asset.Make()}
            .Encode();
    };
    return {std::move(output), HashOf({kFormatVersion, asset.Address, asset.Where.File, asset.Key}), make};
}

Bytes MakeArchive(const std::vector<FileJob>& bundles, const Path& folder, const Catalog& catalog) {
    std::vector<ZipEntry> entries;
    std::map<std::string, BundleManifest> manifests;
    for (const FileJob& bundle : bundles) {
        const std::string& file = bundle.Output;
        manifests[GroupOfBundleFile(file)].Add(file, catalog.AllDependencies(file));
        auto bytes = ReadFile(folder / file);
        if (!bytes) throw std::runtime_error(fmt::format("cannot read {}", (folder / file).string()));
        entries.push_back({PathOfBundleFile(file), std::move(*bytes)});
    }
    // Goes by the list of groups, not by the bundles, so a group without bundles still gets its
    // entry.
    for (const AssetGroup& group : kAssetGroups) {
        entries.push_back({fmt::format("{0}/{0}", group.Name), manifests[std::string(group.Name)].Encode()});
    }
    return MakeZip(entries, {.Level = 0});  // pixels and sounds, nearly all of it, are compressed already
}

// The dependencies count as well as the bundles' own keys, because MakeArchive writes them into
// the manifests.
std::string ArchiveKey(const std::vector<FileJob>& bundles, const Catalog& catalog) {
    std::string all;
    for (const FileJob& bundle : bundles) {
        all += bundle.Output + bundle.Key;
        for (const std::string& dependency : catalog.AllDependencies(bundle.Output)) all += dependency;
    }
    return HashOf({kFormatVersion, all});
}

}  // namespace

PackResult Pack(const Settings& settings) {
    Plan plan(settings);
    Step::RunAll(plan);
    for (const std::string_view folder : {"art", "language", "site", "sound", "tables", "templates"})
        plan.RefuseUnread(folder);
    const Catalog catalog(plan);
    // An incomplete plan must not reach Update, which would take the missing jobs for gone and
    // remove their files.
    if (!plan.Errors.empty()) return {0, plan.Errors, plan.Warnings};

    std::vector<FileJob> bundles;
    for (const AssetJob& asset : plan.Assets) {
        if (const std::string bundle = BundleOf(asset); !bundle.empty()) {
            bundles.push_back(ToFileJob(asset, bundle));
        } else {
            plan.Files.push_back(ToFileJob(asset, BuiltInFileOf(asset.Address)));
        }
    }

    PackResult result{0, {}, plan.Warnings};
    const Path bundleFolder = settings.Cache / "bundles";
    result.FilesMade +=
        OutputFolder(bundleFolder, settings.Cache / "bundles.txt").Update(bundles, settings.Threads, result.Errors);
    if (!result.Errors.empty()) return result;

    const std::string archiveKey = ArchiveKey(bundles, catalog);
    plan.Files.push_back(
        {std::string(kBundleArchive), archiveKey, [&] { return MakeArchive(bundles, bundleFolder, catalog); }});
    // The stamp's whole content is the archive's key, which is also the key of both jobs, so the
    // two go out of date together.
    plan.Files.push_back({std::string(kBundleArchiveStamp), archiveKey, [&] { return ToBytes(archiveKey); }});
    result.FilesMade += OutputFolder(settings.Output, settings.Cache / "output.txt")
                            .Update(plan.Files, settings.Threads, result.Errors);
    catalog.Save(settings.Cache);
    return result;
}

}  // namespace packer
