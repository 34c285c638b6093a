// One blessing of the list: its lock, what opening it costs, and whether a lane holds it.
#pragma once

#include <optional>

#include "features/growth/SkillTemplePanels.h"

namespace QZ::Game {

class SkillTempleViewCell : public QZVelk, public ClickListener {
public:
    void SetData(const SkillTempleViewSkillCellData* data);
    void Clear();
    void RefreshLockState();
    void SetAsInUse(bool inUse) const;
    int CurSkillID() const { return mCurData ? mCurData->SkillID : 0; }
    // Waits for the unlock request to end.
    static Routine OnLockTempleSkill(int skillid);

    void OnPointerClick(const PointerEvent& event) override;
    void Declare(Fields& fields) override;

    Ref<Text> TextName;
    Ref<Text> TextDes;
    Ref<Text> TextInUse;
    Ref<Text> TextOpenLevel;
    Ref<Image> ImgSkillBK;
    Ref<Image> ImgSkillIcon;
    Ref<SceneObject> ObjInuse;
    Ref<SceneObject> ObjBKLock;
    Ref<SceneObject> ObjLock;
    Ref<SceneObject> ObjCanUnLock;
    Handler<int> ActionClick;

private:
    void OnWake() override;
    void Uix_LevelUpSkill() {}
    void OnUnlockAnswer(int answer) const;

    std::optional<SkillTempleViewSkillCellData> mCurData;
    Ref<SceneObject> mObjTextOpenLv;
};

}  // namespace QZ::Game
