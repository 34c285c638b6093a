/*
 * Loads asset bundles, counts their users and unloads those that have had none for a while. A
 * request becomes a bundle file name, is checked against the group's manifest and is read with its
 * dependencies, either at once or by one routine that serves all who wait for that file. Handing
 * out an asset adds a reference to the bundle and to what it depends on, and DecReferenced takes
 * them off along the same paths. OnInit must come first, since without manifests every load is
 * refused.
 */
#include "app/resources/ResourcesManager.h"

#include "app/resources/ResConfig.h"
#include "foundation/log/LogManager.h"
#include "platform/assets/MissingContent.h"
#include "platform/device/Http.h"
#include "platform/packing/Addresses.h"
#include "platform/routines/Time.h"

namespace QZ::Game {
namespace {

// In seconds. A bundle asked for again within this time need not be read anew.
constexpr float kUnloadDelay = 3;

// "prefibs_QZBagItem" becomes "prefibs_qzbagitem.uix3d". A name that has the extension already is
// only put in lower case, so callers may pass either form.
std::string BundleFile(std::string_view name) {
    constexpr std::string_view kExtension = ".uix3d";
    return ToLower(name).append(name.ends_with(kExtension) ? "" : kExtension);
}

std::string BundleFile(std::string_view groupname, std::string_view filename) {
    return BundleFile(fmt::format("{}_{}", groupname, filename));
}

// "prefibs/ui/Bag" with "_prefab" gives the group "prefibs" and the file "ui_Bag_prefab". A path
// without a slash gives empty names, which the loads refuse.
ABInfo MapPath(std::string_view respath, std::string_view suffix) {
    const std::size_t slash = respath.find('/');
    if (slash == std::string_view::npos) return {};
    return {std::string(respath.substr(0, slash)), ReplaceAll(respath.substr(slash + 1), "/", "_").append(suffix),
            std::string(AddressName(respath))};
}

}  // namespace

// Only a positive count resets the delay. As the delay does not run while the bundle is held, the
// full three seconds remain when the last reference goes.
void AssetBundleInfo::SetReferencedCount(int count) {
    mReferencedCount = count;
    if (count > 0) mDelayDestroySec = kUnloadDelay;
}

// The time runs on even while destroying is not allowed, so a bundle that was held up goes as soon
// as it may.
bool AssetBundleInfo::CheckAndDestroy(float dt, bool candestroy) {
    if (mReferencedCount > 0) return false;
    mDelayDestroySec -= dt;
    return mDelayDestroySec <= 0 && candestroy;
}

void ResourcesManager::OnInit() {
    for (const AssetGroup& group : kAssetGroups) {
        LoadGroup(std::string(group.Name), fmt::format("{}{}/", ResConfig::DataPath(), group.Name));
    }
}

// Unloads at most one bundle a frame, which spreads the cost: three that are due together go over
// three frames. A listed file is always loaded, because it leaves the list and the map together
// here, so the lookup cannot fail.
void ResourcesManager::OnUpdate() {
    bool candestroy = true;
    std::erase_if(mPrepareDestroyList, [&](const std::string& file) {
        AssetBundleInfo& bundle = LoadedAssetBundles.at(file);
        // Someone took it again while it waited. It is listed anew when its count next falls to
        // zero.
        if (bundle.ReferencedCount() > 0) return true;
        // A load under way may be counting on it as a dependency.
        if (!bundle.CheckAndDestroy(Time::Delta(), candestroy && LoadRequests.empty())) return false;
        LoadedAssetBundles.erase(file);
        candestroy = false;
        return true;
    });
}

void ResourcesManager::LoadGroup(const std::string& groupName, const std::string& groupDir) {
    auto manifest = BundleManifest::FromFile(groupDir + groupName);
    // Without a readable manifest the group stays unknown, and its bundles count as missing.
    if (!manifest) return;
    GameLog("Loaded the manifest of {}: {} bundles", groupName, manifest->AllBundles().size());
    AssetBundlesGroup.insert_or_assign(groupName, ResGroup{groupName, groupDir, std::move(*manifest)});
}

// Expects the group in lower case and the file as BundleFile writes it. Null means that either is
// unknown.
const ResGroup* ResourcesManager::GetGroup(std::string_view groupname, std::string_view filename) const {
    const auto group = AssetBundlesGroup.find(groupname);
    return group != AssetBundlesGroup.end() && group->second.InGroup(filename) ? &group->second : nullptr;
}

void ResourcesManager::DecReferenced(std::string_view filename) {
    const std::string file = BundleFile(filename);
    if (!LoadedAssetBundles.contains(file)) return;
    // The bundle itself comes first, so a release too many stops there and leaves its dependencies
    // alone. If A has one reference and its dependency B two, the first release leaves 0 and 1,
    // and a second changes nothing.
    for (const std::string& name : HeldWith(file)) {
        const auto bundle = LoadedAssetBundles.find(name);
        // A release too many must not eat the next holder's reference.
        if (bundle == LoadedAssetBundles.end() || bundle->second.ReferencedCount() < 1) return;
        bundle->second.SetReferencedCount(bundle->second.ReferencedCount() - 1);
        if (bundle->second.ReferencedCount() < 1) UnLoadAsset(name);
    }
}

// A bundle counts as loaded only when all its dependencies are loaded too.
const AssetBundleInfo* ResourcesManager::GetLoadedAssetBundle(std::string_view filename) const {
    const auto bundle = LoadedAssetBundles.find(BundleFile(filename));
    const auto isLoaded = [this](const std::string& file) { return LoadedAssetBundles.contains(file); };
    return bundle != LoadedAssetBundles.end() && std::ranges::all_of(DependenciesOf(bundle->first), isLoaded)
               ? &bundle->second
               : nullptr;
}

ABInfo ResourcesManager::GetABInfo(std::string_view respath) {
    // Sounds are named by the audio manager, not by path.
    const AssetGroup* group = FindAssetGroup(respath);
    // A path of no known group is taken for a template.
    return MapPath(respath, group && group->Name != "sound" ? group->Suffix : "_prefab");
}

// Whatever is neither a scene picture nor an atlas is taken for a template, whatever its group's
// own suffix. A path without a slash gives an empty ABInfo of kind Any.
std::pair<ABInfo, ResourcesManager::AssetKind> ResourcesManager::GetABInfoType(std::string_view respath) {
    GameLog("GetABInfo:{}", respath);
    if (respath.starts_with("sceneimg/")) return {GetABInfo(respath), AssetKind::Picture};
    if (respath.starts_with("spriteatlas/") || !Contains(respath, "/")) return {GetABInfo(respath), AssetKind::Any};
    return {MapPath(respath, "_prefab"), AssetKind::SceneObject};
}

// Asks the manifest only; the bundle need not be loaded.
bool ResourcesManager::HasBundle(std::string_view groupname, std::string_view filename) const {
    return GetGroup(ToLower(groupname), BundleFile(groupname, filename)) != nullptr;
}

std::shared_ptr<Asset> ResourcesManager::Load(std::string_view groupname, std::string_view filename,
                                              const LoadAssetRequest& request) {
    if (groupname.empty() || filename.empty() || request.assetName.empty()) return nullptr;
    const std::string file = BundleFile(groupname, filename);
    if (!GetGroup(ToLower(groupname), file)) {
        GameLogWarning("LoadAssetBundle :: Not have the group :{}, or miss file :{}", ToLower(groupname), file);
        NoteMissingContent(file);
        return nullptr;
    }
    if (!LoadDependencies(file) || !LoadAssetBundle(file)) return nullptr;
    auto asset = ReadAsset(file, request);
    // Counted only once the asset is found, so a caller who gets null has nothing to give back.
    if (asset) AddReferenced(file);
    return asset;
}

Routine ResourcesManager::AsyncLoad(std::string groupname, std::string filename, LoadAssetRequest request) {
    const std::string file = BundleFile(groupname, filename);
    // Ends without calling back, and unlike Load it does not report the bundle as missing.
    if (request.assetName.empty() || !GetGroup(ToLower(groupname), file)) co_return;

    // The caller's routine may be stopped at any wait, which must neither strand those who asked after it nor call
    // back into its frame. So the load is a routine of its own, and the request dies with this one.
    const auto waiting = std::make_shared<bool>();
    request.IsWanted = [waiting = std::weak_ptr(waiting), wanted = request.IsWanted] {
        return !waiting.expired() && wanted();
    };
    // Must be asked before the request is added, since adding creates the entry. That entry marks
    // a load under way: later requests join it, and OnUpdate unloads nothing until it is gone.
    const bool first = !LoadRequests.contains(file);
    LoadRequests[file].push_back(std::move(request));
    if (first) {
        co_await StartRoutine(OnLoadAssetBundle(file));
    } else {
        co_await AsyncWaitLoadedOver(file);
    }
}

std::shared_ptr<Asset> ResourcesManager::ReadAsset(const std::string& file, const LoadAssetRequest& request) const {
    // The bundle must be loaded already; both callers see to that. An asset of the wrong kind is
    // treated as missing.
    auto asset = LoadedAssetBundles.at(file).AssetBundle->Load(request.assetName);
    if (asset && request.IsOfKind(*asset)) return asset;
    GameLogWarning("LoadAsset--->>>{} {}", PathOfBundleFile(file), request.assetName);
    NoteMissingContent(fmt::format("{} in {}", request.assetName, file));
    return nullptr;
}

const std::vector<std::string>& ResourcesManager::DependenciesOf(std::string_view file) const {
    static const std::vector<std::string> kNone;
    const ResGroup* group = GetGroup(GroupOfBundleFile(file), file);
    return group ? group->manifest.AllDependencies(file) : kNone;
}

bool ResourcesManager::LoadAssetBundle(const std::string& file) {
    if (LoadedAssetBundles.contains(file)) return true;
    const ResGroup* group = GetGroup(GroupOfBundleFile(file), file);
    auto bundle = group ? Bundle::FromFile(group->groupDir + file) : nullptr;
    return bundle && LoadedAssetBundles.emplace(file, std::move(bundle)).second;
}

// One flat pass is enough because the manifest lists indirect dependencies as well. It stops at
// the first that fails.
bool ResourcesManager::LoadDependencies(const std::string& file) {
    return std::ranges::all_of(DependenciesOf(file), std::bind_front(&ResourcesManager::LoadAssetBundle, this));
}

// Reads and unpacks whatever is missing on a worker, also a dependency that another load is reading: the later copy
// is dropped.
Routine ResourcesManager::OnLoadAssetBundle(std::string file) {
    // A copy, as the bundle itself is added at the end, after everything it depends on.
    std::vector<std::string> files = DependenciesOf(file);
    files.push_back(file);
    for (const std::string& name : files) {
        if (LoadedAssetBundles.contains(name)) continue;
        // The worker owns its URL and touches none of the manager's state; the maps change only
        // after the wait.
        const BackgroundTask<std::optional<UnpackedBundle>> read(
            [url = ResConfig::ResAgrmPath() + PathOfBundleFile(name)](std::stop_token) {
                const HttpResponse response = Fetch({.Url = url});
                return response.Succeeded() ? UnpackedBundle::FromBytes(response.Body) : std::nullopt;
            });
        co_await read;
        const auto& unpacked = read.Result();
        // Another load may have put the bundle in during the wait. A failed read is passed over
        // here, and AsyncCallbackFunc then finds the set incomplete and serves nobody.
        if (!unpacked || LoadedAssetBundles.contains(name)) continue;
        LoadedAssetBundles.emplace(name, std::make_unique<Bundle>(unpacked->Packed, unpacked->Made));
    }
    // Runs after failures too, because it removes the entry. If it stayed, those who wait would
    // never go on and unloading would stop.
    AsyncCallbackFunc(file);
}

Routine ResourcesManager::AsyncWaitLoadedOver(std::string file) {
    co_await Until{[&] { return !LoadRequests.contains(file); }};
}

// Serves all who wait for the bundle, in order; a callback may add to them.
void ResourcesManager::AsyncCallbackFunc(const std::string& file) {
    auto& requests = LoadRequests.at(file);
    for (std::size_t i = 0; i < requests.size() && GetLoadedAssetBundle(file); ++i) {
        // A copy, since a callback that adds a request may move the list's elements. The loop
        // counts by index for the same reason.
        const LoadAssetRequest request = requests[i];
        const auto asset = ReadAsset(file, request);
        if (!asset) continue;
        // Taken before the callback, which may give it back at once, as AsyncLoadSceneobj does
        // when the parent has gone.
        AddReferenced(file);
        if (request.IsWanted()) {
            Guarded([&] { request.sharpFunc(asset); });
        } else {
            // Nobody wants the asset any more. Taking a reference and returning it also puts a
            // bundle without other users on the list to be unloaded.
            DecReferenced(file);
        }
    }
    // Comes last, so that a callback asking for the same file joins this round instead of starting
    // a second load.
    LoadRequests.erase(file);
}

void ResourcesManager::AddReferenced(const std::string& file) {
    for (const std::string& name : HeldWith(file)) {
        // A dependency that is not loaded is skipped. One that is listed twice gains two
        // references.
        const auto bundle = LoadedAssetBundles.find(name);
        if (bundle != LoadedAssetBundles.end()) bundle->second.SetReferencedCount(bundle->second.ReferencedCount() + 1);
    }
}

// Each dependency holds its own in turn, although the manifest's list is already complete: a bundle that several paths
// reach is listed once a path, and a release walks the same paths, so the counts stay even.
std::vector<std::string> ResourcesManager::HeldWith(const std::string& file) const {
    std::vector<std::string> held;
    std::vector<std::string> path;
    CollectHeld(file, path, held);
    return held;
}

// If A lists B, C and D, and B and C each list D, the result is A, B, D, C, D, D, and D is counted
// three times. `path` holds only the branch being walked, not all that was visited: a shared
// dependency is therefore listed again, while a loop from A to B and back ends after A, B.
void ResourcesManager::CollectHeld(const std::string& file, std::vector<std::string>& path,
                                   std::vector<std::string>& held) const {
    held.push_back(file);
    path.push_back(file);
    for (const std::string& dependency : DependenciesOf(file)) {
        // The packer refuses a bundle that leads back to itself, but a downloaded manifest may not be its work.
        if (std::ranges::find(path, dependency) == path.end()) CollectHeld(dependency, path, held);
    }
    path.pop_back();
}

// Unloads nothing itself, but leaves that to OnUpdate. A bundle can be taken and released again
// while still listed, and a second entry would make OnUpdate look up a bundle that the first had
// already removed.
void ResourcesManager::UnLoadAsset(const std::string& file) {
    if (LoadRequests.contains(file)) GameLog("Wait UnLoad: {}", PathOfBundleFile(file));
    if (std::ranges::count(mPrepareDestroyList, file) == 0) mPrepareDestroyList.push_back(file);
}

}  // namespace QZ::Game
