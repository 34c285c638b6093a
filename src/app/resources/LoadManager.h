// Loads what screens and scenes show, by resource path ("prefibs/AudioRoot"). A failed load gives none, or does not
// call back.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/GlobalAPI.h"
#include "app/resources/ResourcesManager.h"
#include "platform/base/Strings.h"
#include "platform/base/TypeName.h"
#include "platform/scene/Template.h"

namespace platform {
class AudioClip;
class Material;
class Sprite;
}  // namespace platform

namespace QZ::Game {

class XmlDocFile;

class LoadManager : public BaseManager {
public:
    // Loads the templates of the common cells, which then stay for the whole run.
    Routine OnInitComPrefab();

    // A copy of `prefab` or, without one, a common cell of that class; none until that has loaded.
    template <class T>
    Ref<T> Instantiate(const Ref<SceneObject>& parent, const Ref<T>& prefab = {}) const {
        if (prefab) return Clone(*prefab, parent);
        const auto common = mComPrefabDic.find(TypeName(typeid(T)));
        return common == mComPrefabDic.end() ? nullptr : common->second->Instantiate(parent)->template Get<T>();
    }

    // The instance gives its bundle's reference back when it is destroyed.
    static Ref<SceneObject> LoadSceneobj(std::string_view path, const Ref<SceneObject>& parent);
    // Also puts it at the parent's origin. Nothing is made if the parent has gone meanwhile.
    static Routine AsyncLoadSceneobj(std::string respath, Ref<SceneObject> parent, Handler<Ref<SceneObject>> callback);

    // With the loads below, whoever keeps the asset holds one reference of its bundle. T is a kind of asset; an
    // object with its behaviours is a Template.
    template <class T>
    static std::shared_ptr<T> ResourcesLoad(std::string_view path) {
        const ABInfo info = ResourcesManager::GetABInfo(path);
        return LoadSceneobjAndGetT<T>(info.dir, info.pkgstr, info.assetname);
    }
    template <class T>
    static std::shared_ptr<T> LoadSceneobjAndGetT(std::string_view groupname, std::string_view filename,
                                                  std::string_view assetname) {
        return API().ResMgr->LoadAsset<T>(groupname, filename, assetname);
    }
    template <class T>
    static Routine AsyncLoadResource(std::string_view respath, Handler<std::shared_ptr<T>> callback) {
        const ABInfo info = ResourcesManager::GetABInfo(respath);
        return AsyncLoadObjectAndGetT<T>(info.dir, info.pkgstr, info.assetname, std::move(callback));
    }
    template <class T>
    static Routine AsyncLoadObjectAndGetT(std::string groupname, std::string filename, std::string_view assetname,
                                          Handler<std::shared_ptr<T>> callback) {
        return API().ResMgr->AsyncLoadAsset<T>(std::move(groupname), std::move(filename), assetname,
                                               std::move(callback));
    }
    // The path may begin with "imgs/".
    static Routine AsyncLoadHalfBody(std::string_view path, Handler<std::shared_ptr<Sprite>> callback);
    static Routine AsyncLoadSceneImg(std::string_view path, Handler<std::shared_ptr<Sprite>> callback);
    static std::shared_ptr<AudioClip> LoadABAudioClip(const std::string& filename, const std::string& fileex);

    // Built-in resources.
    static std::shared_ptr<AudioClip> LoadAudioClip(std::string_view filename);
    static std::shared_ptr<Material> LoadMaterial(std::string_view materialname);
    // Empty when the resource is missing.
    static std::shared_ptr<XmlDocFile> ResLoadXMl(const std::string& filepath);

    static Routine ResLoadXMLFromWWW(std::string url, Handler<std::shared_ptr<XmlDocFile>> callback);
    // A failed download leaves the file as it was.
    static Routine LoadGameTable(std::string url, std::string path);

private:
    void LoadPrefabOver(const std::shared_ptr<Template>& prefab);

    // By the name of the cell's class, which is also the template's.
    StringMap<std::shared_ptr<Template>> mComPrefabDic;
};

}  // namespace QZ::Game
