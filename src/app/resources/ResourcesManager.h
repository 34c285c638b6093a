// Loads bundles from the storage on demand, counts who holds each, and unloads those that nobody has held for three
// seconds, one a frame. Every asset that a load gives is one reference, which its holder returns by the bundle's name.
#pragma once

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/Game.h"
#include "foundation/managers/BaseManager.h"
#include "platform/assets/Bundle.h"
#include "platform/base/Signal.h"
#include "platform/base/Strings.h"
#include "platform/packing/BundleManifest.h"
#include "platform/routines/Routine.h"

namespace QZ::Game {

struct ResGroup {
    bool InGroup(std::string_view abname) const { return manifest.Lists(abname); }

    std::string groupName;
    std::string groupDir;
    BundleManifest manifest;
};

class AssetBundleInfo {
public:
    explicit AssetBundleInfo(std::unique_ptr<Bundle> bundle) : AssetBundle(std::move(bundle)) {}

    int ReferencedCount() const { return mReferencedCount; }
    void SetReferencedCount(int count);
    // Counts down while nobody holds it, and answers whether it is time to unload.
    bool CheckAndDestroy(float dt, bool candestroy);

    std::unique_ptr<Bundle> AssetBundle;

private:
    int mReferencedCount = 0;
    // A bundle that was never held stays.
    float mDelayDestroySec = std::numeric_limits<float>::max();
};

// The three names that a resource path stands for: "prefibs/a/Cell" is "prefibs", "a_Cell_prefab" and "Cell".
struct ABInfo {
    // What the holder gives back: "prefibs_a_Cell_prefab".
    std::string BundleName() const { return dir + "_" + pkgstr; }

    std::string dir;
    std::string pkgstr;
    std::string assetname;
};

class ResourcesManager : public BaseManager {
public:
    enum class AssetKind { Any, Picture, SceneObject };

    static constexpr bool UseAssetBundle = true;

    void OnInit();
    void OnUpdate() override;

    void LoadGroup(const std::string& groupName, const std::string& groupDir);
    // Null unless the group is registered and lists the file.
    const ResGroup* GetGroup(std::string_view groupname, std::string_view filename) const;
    // Whether the content has that bundle: "prefibs", "LoginView_prefab".
    bool HasBundle(std::string_view groupname, std::string_view filename) const;

    // Null on failure. Case does not count in any of the names.
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view groupname, std::string_view filename, std::string_view assetname) {
        return std::static_pointer_cast<T>(Load(groupname, filename, {ToLower(assetname), Is<T>}));
    }
    // Does not call back on failure, and takes no reference for a callback whose owner is gone.
    template <class T>
    Routine AsyncLoadAsset(std::string groupname, std::string filename, std::string_view assetname,
                           Handler<std::shared_ptr<T>> callback) {
        const auto deliver = [callback](const std::shared_ptr<Asset>& asset) {
            callback(std::static_pointer_cast<T>(asset));
        };
        return AsyncLoad(std::move(groupname), std::move(filename),
                         {ToLower(assetname), Is<T>, deliver, [callback] { return bool(callback); }});
    }

    // Gives one reference back: "prefibs_LoginView_prefab". A name that is not loaded is ignored.
    void DecReferenced(std::string_view filename);
    // Null unless the bundle and all that it needs are loaded.
    const AssetBundleInfo* GetLoadedAssetBundle(std::string_view filename) const;

    // All empty for a path without a folder.
    static ABInfo GetABInfo(std::string_view respath);
    static std::pair<ABInfo, AssetKind> GetABInfoType(std::string_view respath);

private:
    struct LoadAssetRequest {
        std::string assetName;
        bool (*IsOfKind)(const Asset&);
        std::function<void(const std::shared_ptr<Asset>&)> sharpFunc = {};
        std::function<bool()> IsWanted = {};
    };

    template <class T>
    static bool Is(const Asset& asset) {
        return dynamic_cast<const T*>(&asset) != nullptr;
    }

    // A bundle's file name begins with its group, so it serves as its key. A dependency may lie in another group.
    std::shared_ptr<Asset> Load(std::string_view groupname, std::string_view filename, const LoadAssetRequest& request);
    Routine AsyncLoad(std::string groupname, std::string filename, LoadAssetRequest request);
    std::shared_ptr<Asset> ReadAsset(const std::string& file, const LoadAssetRequest& request) const;
    const std::vector<std::string>& DependenciesOf(std::string_view file) const;

    bool LoadAssetBundle(const std::string& file);
    bool LoadDependencies(const std::string& file);
    Routine OnLoadAssetBundle(std::string file);
    Routine AsyncWaitLoadedOver(std::string file);
    void AsyncCallbackFunc(const std::string& file);

    void AddReferenced(const std::string& file);
    // The bundle and what it holds with it, once for each path that reaches them.
    std::vector<std::string> HeldWith(const std::string& file) const;
    void CollectHeld(const std::string& file, std::vector<std::string>& path, std::vector<std::string>& held) const;
    void UnLoadAsset(const std::string& file);

    std::map<std::string, ResGroup, std::less<>> AssetBundlesGroup;
    // A bundle is listed exactly while it is being loaded in the background.
    std::map<std::string, std::vector<LoadAssetRequest>> LoadRequests;
    std::map<std::string, AssetBundleInfo, std::less<>> LoadedAssetBundles;
    // In the order of their release.
    std::vector<std::string> mPrepareDestroyList;
};

}  // namespace QZ::Game
