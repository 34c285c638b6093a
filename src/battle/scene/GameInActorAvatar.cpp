/*
 * Dresses a rig from pairs of category and label. Body categories go to the sprite slots gathered
 * under the rig, while wuqi, wuqi2, chibang and zuoqi go to part holders that load a model beneath
 * themselves. OnInitAll has to run before any swap, since it collects the slots and holders that
 * the swaps read; waking does this. SetAllPart dresses the whole rig and SetPortionPart one group
 * of it, and an empty label that reaches SwapWorkPart falls back to a default of the class. Models
 * load in a routine, so one may appear after the call that asked for it has returned.
 */
#include "battle/scene/GameInActorAvatar.h"

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "foundation/log/LogManager.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"

namespace QZ::Game {

REGISTER_COMPONENT(GameInActorPart);
REGISTER_COMPONENT(GameInActorAvatar);

namespace {

// The label for wearing nothing: LoadPartModel destroys the current model for it and loads no
// other.
const std::string kNoModel = "null";

// The range check keeps the index inside the table: 1 gives its second name, while 7 comes out as
// the text "7".
std::string WorkName(UserWork work) {
    static constexpr std::string_view kNames[] = {"全职业", "战士", "法师", "牧师", "刺客", "学士"};
    const int value = static_cast<int>(work);
    return value >= 0 && value <= 5 ? std::string(kNames[value]) : std::to_string(value);
}

std::string EmptyDataLine(const std::string& category, const std::string& skin) {
    return "<color=#FF0000>设置换装数据 数据为空 [" + category + "] = " + skin + "</color>";
}

}  // namespace

// ---- One attached model

void GameInActorPart::Declare(Fields& fields) {
    QZ3DVelk::Declare(fields);
    FIELDS(PartKind);
}

std::string GameInActorPart::KindName() const {
    switch (PartKind) {
        case GameInActorPartKind::Weapon:
            return "Weapon";
        case GameInActorPartKind::Wind:
            return "Wind";
        case GameInActorPartKind::Ride:
            return "Ride";
        case GameInActorPartKind::Weapon2:
            return "Weapon2";
    }
    return std::to_string(static_cast<int>(PartKind));
}

// The routine is started on the API object and not on this holder, so LoadPartModel has to check
// for itself whether the holder is still alive. An empty name is refused here, so clearing through
// this method takes "null".
void GameInActorPart::LoadModel(const std::string& model) {
    if (model.empty()) {
        GameLog("<color=#FF0000>换装挂件模型 不可为空 [{}]</color>", KindName());
        return;
    }
    API().StartRoutine(LoadPartModel(model));
}

// Takes the name by value because the routine outlives the caller's string once it suspends.
// Called directly, an empty name clears the holder, which LoadModel would refuse.
Routine GameInActorPart::LoadPartModel(std::string model) {
    if (model.empty()) {
        if (mObjModel) mObjModel->Destroy();
        mObjModel = nullptr;
        co_return;
    }
    // The bare name is kept beside the path, since the loaded model is named after it: a weapon
    // "ss-wq1" loads from "prefibs/sceneobj/wuqi/ss-wq1" but is called "ss-wq1".
    std::string path = model;
    if (model != kNoModel) {
        switch (PartKind) {
            case GameInActorPartKind::Weapon:
            case GameInActorPartKind::Weapon2:
                path = "prefibs/sceneobj/wuqi/" + model;
                break;
            case GameInActorPartKind::Wind:
                path = "prefibs/sceneobj/chibang/" + model;
                break;
            case GameInActorPartKind::Ride:
                path = "prefibs/sceneobj/zuoqi/" + model;
                break;
        }
    }
    // Asking again for the model already worn changes nothing. This relies on the callback below
    // renaming the model to the bare name.
    if (mObjModel && mObjModel->Name() == model) co_return;
    if (mObjModel) mObjModel->Destroy();
    mObjModel = nullptr;
    if (model != kNoModel) {
        co_await LoadManager::AsyncLoadSceneobj(path, Object(), {this, [this, model](const Ref<SceneObject>& loaded) {
                                                                     loaded->SetName(model);
                                                                     loaded->SetActive(true);
                                                                     mObjModel = loaded;
                                                                 }});
        // The holder may have been destroyed during the load, so no member may be touched before
        // this check.
        if (!IsAlive()) co_return;
    }
    // Wings are left out because their default is no model at all, so an empty holder is normal
    // for them.
    if (!mObjModel && PartKind != GameInActorPartKind::Wind) {
        GameLog("<color=#FF0000>加载换装挂件模型失败[{}]=>[{}]</color>", KindName(), path);
    }
}

// ---- The rig

void GameInActorAvatar::Declare(Fields& fields) {
    QZ3DVelk::Declare(fields);
    // Holders and library left unset here are looked for by OnInitAll.
    OPTIONAL_FIELDS(MainSpriteLibrary, APWeapon, APWeaponExture, APWind, APRide);
}

// Can be called again without harm. If the weapon, wings or mount holder is missing, the search
// enters every holder it finds, also over those already set, and the last of a kind wins. A
// missing second weapon alone starts no search.
void GameInActorAvatar::OnInitAll() {
    if (!MainSpriteLibrary) MainSpriteLibrary = Object().Get<SpriteLibrary>();
    if (!APWeapon || !APWind || !APRide) {
        for (const Ref<GameInActorPart>& part : Object().GetAllInChildren<GameInActorPart>()) {
            switch (part->PartKind) {
                case GameInActorPartKind::Weapon:
                    APWeapon = part;
                    break;
                case GameInActorPartKind::Wind:
                    APWind = part;
                    break;
                case GameInActorPartKind::Ride:
                    APRide = part;
                    break;
                case GameInActorPartKind::Weapon2:
                    APWeaponExture = part;
                    break;
            }
        }
    }
    if (!mAllPartDic.empty() && !mAllPartList.empty()) return;
    mAllPartDic.clear();
    mAllPartList.clear();
    for (const Ref<SpriteSlot>& slot : Object().GetAllInChildren<SpriteSlot>()) {
        mAllPartList.push_back(slot);
        // emplace keeps the first slot of a category, while the list holds them all. ShowAllSlots
        // therefore reaches two slots of one category, and SwapPart only the first.
        mAllPartDic.emplace(slot->Category(), slot);
    }
}

// Without the API object or its user, the fallback is the warrior. The user's own class is
// returned as it stands, without a range check.
UserWork GameInActorAvatar::CheckWork(UserWork work) {
    const int value = static_cast<int>(work);
    if (value >= 1 && value <= 5) return work;
    GameLogError("换装系统 未设置正确的职业: {}", WorkName(work));
    return GlobalAPI::Exists() && API().MyUser ? API().MyUser->Work : UserWork::战士;
}

// The dressing replaces the last one and is not merged with it: a slot whose category is missing
// or has an empty label goes back to "normal".
void GameInActorAvatar::ShowAllSlots(const Dressing& dic) {
    for (const Ref<SpriteSlot>& slot : mAllPartList) {
        if (!slot) continue;
        const std::string category = slot->Category();
        const auto found = dic.find(category);
        slot->Show(category, found != dic.end() && !found->second.empty() ? found->second : "normal");
    }
}

// The early return tests the class as given, before CheckWork. A class out of range therefore
// still dresses the rig, with the class from CheckWork choosing the defaults. A null dressing
// counts as an empty one: body slots go to "normal" and the holders to their defaults.
void GameInActorAvatar::SetAllPart(const Dressing* dic, UserWork work) {
    if (work == UserWork::战士 || work == UserWork::法师 || work == UserWork::刺客) return;
    static const Dressing kEmpty;
    const Dressing& dressing = dic ? *dic : kEmpty;
    ShowAllSlots(dressing);
    work = CheckWork(work);
    // A missing key and an empty label both read as empty, so both lead to the default below.
    const auto value = [&dressing](const std::string& key) {
        const auto found = dressing.find(key);
        return found != dressing.end() ? found->second : std::string();
    };
    if (!APWeapon)
        GameLog("<color=#FF0000>SetAllPart APWeapon Not Find!!!</color>");
    else if (const std::string v = value("wuqi"); !v.empty())
        SwapWorkPart("wuqi", v, work);
    else
        SetDefaultWeapon(work);
    // A rig without a second weapon is passed over without a log line, unlike the other three
    // holders.
    if (APWeaponExture) {
        if (const std::string v = value("wuqi2"); !v.empty())
            SwapWorkPart("wuqi2", v, work);
        else
            SetDefaultWeaponExture(work);
    }
    if (!APWind)
        GameLog("<color=#FF0000>SetAllPart APWind Not Find!!!</color>");
    else if (const std::string v = value("chibang"); !v.empty())
        SwapWorkPart("chibang", v, work);
    else
        SetDefaultWind(work);
    // The return skips nothing only because the mount comes last; a part added after it would be
    // missed on rigs without a mount.
    if (!APRide) {
        GameLog("<color=#FF0000>SetAllPart APRide Not Find!!!</color>");
        return;
    }
    if (const std::string v = value("zuoqi"); !v.empty())
        SwapWorkPart("zuoqi", v, work);
    else
        SetDefaultRide(work);
}

// Unlike SetAllPart, this works for every class and touches only the group named by etree. For
// mounts and weapons an empty label leaves the holder as it is, without putting a default on.
void GameInActorAvatar::SetPortionPart(const Dressing* dic, UserWork work, EquipAdvancedTreeType etree) {
    static const Dressing kEmpty;
    const Dressing& dressing = dic ? *dic : kEmpty;
    work = CheckWork(work);
    const auto value = [&dressing](const std::string& key) {
        const auto found = dressing.find(key);
        return found != dressing.end() ? found->second : std::string();
    };
    switch (etree) {
        case EquipAdvancedTreeType::坐骑:
            if (!APRide)
                GameLog("<color=#FF0000>SetAllPart APRide Not Find!!!</color>");
            else if (const std::string v = value("zuoqi"); !v.empty())
                SwapWorkPart("zuoqi", v, work);
            break;
        case EquipAdvancedTreeType::翅膀:
            if (!APWind)
                GameLog("<color=#FF0000>SetAllPart APWind Not Find!!!</color>");
            else
                SwapWorkPart("chibang", value("chibang"), work);
            break;
        case EquipAdvancedTreeType::时装:
            ShowAllSlots(dressing);
            break;
        case EquipAdvancedTreeType::时装武器:
            if (!APWeapon)
                GameLog("<color=#FF0000>SetAllPart APWeapon Not Find!!!</color>");
            else if (const std::string v = value("wuqi"); !v.empty())
                SwapWorkPart("wuqi", v, work);
            if (const std::string v = value("wuqi2"); APWeaponExture && !v.empty()) SwapWorkPart("wuqi2", v, work);
            break;
        default:
            break;
    }
}

// The class matters only when the label is empty; otherwise SwapPart does the work. An empty label
// for a body category changes no picture and is only logged.
void GameInActorAvatar::SwapWorkPart(const std::string& category, const std::string& skin, UserWork work) {
    if (category.empty()) return;
    if (!skin.empty()) return SwapPart(category, skin);
    if (category == "wuqi")
        SetDefaultWeapon(work);
    else if (category == "wuqi2")
        SetDefaultWeaponExture(work);
    else if (category == "chibang")
        SetDefaultWind(work);
    else if (category == "zuoqi")
        SetDefaultRide(work);
    if (category != "chibang") GameLog("{} 使用默认数据", EmptyDataLine(category, skin));
}

// A missing holder is ignored, so the default setters need no check of their own.
void GameInActorAvatar::SetPartModel(const Ref<GameInActorPart>& part, const std::string& model) {
    if (part) part->LoadModel(model);
}

// The four holder categories are tested before the slots, so a sprite slot bearing one of those
// names is not reached from here. A category that nothing matches is ignored without a log line.
void GameInActorAvatar::SwapPart(const std::string& category, const std::string& skin) {
    if (category.empty()) return;
    if (skin.empty()) {
        GameLog("{}", EmptyDataLine(category, skin));
        return;
    }
    if (category == "wuqi") return SetPartModel(APWeapon, skin);
    if (category == "wuqi2") return SetPartModel(APWeaponExture, skin);
    if (category == "chibang") return SetPartModel(APWind, skin);
    if (category == "zuoqi") return SetPartModel(APRide, skin);
    if (const auto found = mAllPartDic.find(category); found != mAllPartDic.end() && found->second) {
        found->second->Show(category, skin);
    }
}

// A class without a case here, such as 牧师, keeps the weapon it has.
void GameInActorAvatar::SetDefaultWeapon(UserWork work) {
    switch (work) {
        case UserWork::战士:
            // The class's default is written with a trailing blank.
            return SetPartModel(APWeapon, "zs-wq5 ");
        case UserWork::法师:
            return SetPartModel(APWeapon, "fs-wq4");
        case UserWork::刺客:
            return SetPartModel(APWeapon, "ck-wq3");
        case UserWork::学士:
            return SetPartModel(APWeapon, "ss-wq1");
        default:
            return;
    }
}

void GameInActorAvatar::SetDefaultWeaponExture(UserWork work) {
    switch (work) {
        case UserWork::战士:
        case UserWork::法师:
            // An empty name: the holder logs it and keeps what it has.
            return SetPartModel(APWeaponExture, "");
        case UserWork::刺客:
            return SetPartModel(APWeaponExture, "ck-wq3-2");
        default:
            return;
    }
}

void GameInActorAvatar::SetDefaultWind(UserWork work) {
    if (work == UserWork::战士 || work == UserWork::法师 || work == UserWork::刺客 || work == UserWork::学士) {
        SetPartModel(APWind, kNoModel);
    }
}

// The four classes share one default mount; for any other class the holder is left alone.
void GameInActorAvatar::SetDefaultRide(UserWork work) {
    if (work == UserWork::战士 || work == UserWork::法师 || work == UserWork::刺客 || work == UserWork::学士) {
        SetPartModel(APRide, "zq1");
    }
}

}  // namespace QZ::Game
