/*
 * Loads by path what screens and scenes show: bundle paths go to the resource manager, and the
 * rest to built-in resources or HTTP. An object made from a bundle's template carries the
 * reference that loading took, and gives it back when it is destroyed. A sprite or clip from a
 * bundle is handed over bare, so its receiver owes that reference.
 */
#include "app/resources/LoadManager.h"

#include "app/resources/QZABSceneobj.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/XMLTools.h"
#include "platform/assets/MissingContent.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioClip.h"
#include "platform/device/Http.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

namespace QZ::Game {
namespace {

// The last part of each path has to be the cell's class name, because Instantiate finds a template
// by the name of the type asked for.
constexpr std::string_view kCommonCells[] = {
    "prefibs/QZBagItem",
    "prefibs/QZHelperBagItem",
    "prefibs/QZCostItem",
    "prefibs/QZAwardItem",
    "prefibs/QZRoleBagItem",
    "prefibs/CommonHeadItem",
    "prefibs/EventGroupBossHeadItem",
    "prefibs/HireRankItem",
    "prefibs/ActivityNoticeItem",
    "prefibs/ActivityWealItem",
    "prefibs/ActivityGrowthRoadTaskItem",
    "prefibs/ActivityGrowthRoadDayItem",
    "prefibs/ActivityLevelUpItem",
    "prefibs/ActivityPowerItem",
    "prefibs/GetHelperCardRecordItem",
};

// The caller must hold one reference of the path's bundle. It passes to the new object or is given
// back here, so the caller owes nothing afterwards, even when the result is null.
Ref<SceneObject> InstantiateHolding(const Template& prefab, std::string_view path, const Ref<SceneObject>& parent) {
    const auto object = prefab.Instantiate(parent);
    const std::string bundle = ResourcesManager::GetABInfo(path).BundleName();
    // It may have destroyed itself as it woke.
    if (object) {
        object->Add<QZABSceneobj>()->ABResFilename = bundle;
    } else {
        // No object is left to carry the reference, and without this the bundle's count would
        // never fall to zero.
        API().ResMgr->DecReferenced(bundle);
    }
    return object;
}

std::shared_ptr<XmlDocFile> MakeXmlFile(std::string name) {
    auto file = std::make_shared<XmlDocFile>();
    file->FileName = std::move(name);
    return file;
}

}  // namespace

// Loads one cell at a time. A cell that fails does not call back, and the loop goes on to the
// next.
Routine LoadManager::OnInitComPrefab() {
    co_await Seconds{1};
    for (const std::string_view path : kCommonCells)
        co_await AsyncLoadResource<Template>(path, {this, &LoadManager::LoadPrefabOver});
}

// A second template of the same name is ignored, and the first stays.
void LoadManager::LoadPrefabOver(const std::shared_ptr<Template>& prefab) {
    mComPrefabDic.emplace(prefab->Name, prefab);
}

Ref<SceneObject> LoadManager::LoadSceneobj(std::string_view path, const Ref<SceneObject>& parent) {
    const auto prefab = ResourcesLoad<Template>(path);
    return prefab ? InstantiateHolding(*prefab, path, parent) : nullptr;
}

Routine LoadManager::AsyncLoadSceneobj(std::string respath, Ref<SceneObject> parent,
                                       Handler<Ref<SceneObject>> callback) {
    // Tells a caller who wanted no parent from one whose parent was destroyed during the wait; by
    // then both look null.
    const bool hadParent = bool(parent);
    co_await AsyncLoadResource<Template>(respath, [&](const std::shared_ptr<Template>& prefab) {
        // The reference was taken before this call, so giving up must return it.
        if (hadParent && !parent) return API().ResMgr->DecReferenced(ResourcesManager::GetABInfo(respath).BundleName());
        const auto object = InstantiateHolding(*prefab, respath, parent);
        // InstantiateHolding has already returned the reference of an object that destroyed
        // itself.
        if (!object) return;
        object->SetLocalPosition(Vec3(0));
        callback(object);
    });
}

Routine LoadManager::AsyncLoadHalfBody(std::string_view path, Handler<std::shared_ptr<Sprite>> callback) {
    return AsyncLoadResource<Sprite>(ReplaceAll(path, "imgs/", ""), std::move(callback));
}

Routine LoadManager::AsyncLoadSceneImg(std::string_view path, Handler<std::shared_ptr<Sprite>> callback) {
    return AsyncLoadResource<Sprite>(path, std::move(callback));
}

// "click" and "ogg" ask the group "sound" for the file "click_ogg" and the asset "click" in it.
std::shared_ptr<AudioClip> LoadManager::LoadABAudioClip(const std::string& filename, const std::string& fileex) {
    return LoadSceneobjAndGetT<AudioClip>("sound", filename + "_" + fileex, filename);
}

std::shared_ptr<AudioClip> LoadManager::LoadAudioClip(std::string_view filename) {
    // A bare folder means that no sound was named, so it is not reported as missing.
    if (filename == "sound/") return nullptr;
    if (auto clip = Resources::TryFind<AudioClip>(filename)) return clip;
    GameLogError("加载音效资源失败：{}", filename);
    NoteMissingContent(std::string(filename));
    return nullptr;
}

std::shared_ptr<Material> LoadManager::LoadMaterial(std::string_view materialname) {
    return Material::Find(materialname);
}

std::shared_ptr<XmlDocFile> LoadManager::ResLoadXMl(const std::string& filepath) {
    auto file = MakeXmlFile(filepath);
    if (const auto text = Resources::BuiltInText(filepath)) {
        file->InitData(*text);
    } else {
        GameLog("Load {} Fail", filepath);
    }
    return file;
}

Routine LoadManager::ResLoadXMLFromWWW(std::string url, Handler<std::shared_ptr<XmlDocFile>> callback) {
    const HttpTransfer transfer({.Url = url});
    co_await transfer;
    const auto file = MakeXmlFile(url);
    // A failed download or text that does not parse ends the routine without a callback.
    if (transfer.Response().Succeeded() && file->InitData(transfer.Response().Text())) callback(file);
}

Routine LoadManager::LoadGameTable(std::string url, std::string path) {
    const HttpTransfer transfer({.Url = url});
    co_await transfer;
    const HttpResponse& response = transfer.Response();
    // Writing is tried only after a successful download.
    if (response.Succeeded() && WriteFile(path, response.Body)) co_return;
    GameLogError("LoadGameTableError:{}:{}", path,
                 response.Succeeded() ? "the file cannot be written" : response.Error);
}

}  // namespace QZ::Game
