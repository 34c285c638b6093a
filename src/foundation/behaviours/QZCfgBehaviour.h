// Named settings that a template gives an object: CfgList="speed Float 1.5 | icon Object Bar/Icon".
#pragma once

#include <any>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/SceneObject.h"

namespace QZ::Game {

enum class QZCfgType { Bool = 100, Int = 200, Float = 300, String = 400, Vector3 = 500, Object = 600 };

struct QZCfgKV {
    std::string Key;
    // Which of the values counts.
    QZCfgType KeyType = QZCfgType::Object;
    bool BoolValue = false;
    int IntValue = 0;
    float FloatValue = 0;
    // For an object without an `ObjValue`, its path.
    std::string StringValue;
    platform::Vec3 Vec3Value;
    platform::Ref<platform::SceneObject> ObjValue;

    // Everything but `KeyType`.
    void CloneFrom(const QZCfgKV& other);
};

void ReadValue(std::string_view text, QZCfgKV& entry);

class QZCfgBehaviour : public platform::Component {
public:
    // The first entry of a name wins.
    void MakeCfgDic(bool force);

    // T is bool, int, float, std::string, Vec3 or Ref<SceneObject>.
    template <class T>
    std::optional<T> GetCfg(std::string_view key) {
        MakeCfgDic(false);
        const auto entry = mCfgDic->find(key);
        const T* value = entry != mCfgDic->end() ? std::any_cast<T>(&entry->second) : nullptr;
        return value ? std::optional<T>(*value) : std::nullopt;
    }

    void Declare(platform::Fields& fields) override;

    std::vector<QZCfgKV> CfgList;

private:
    std::any ValueOf(const QZCfgKV& entry) const;

    std::optional<std::map<std::string, std::any, std::less<>>> mCfgDic;
};

}  // namespace QZ::Game
