/*
 * Shows one blessing with its lock state and decides what a click on it means. SetData keeps a
 * copy of the entry and RefreshLockState derives the lock marks from it and from the player's
 * data; SetAsInUse then adds the lane mark. A click on an unlocked blessing goes to the owner
 * through ActionClick, while a locked one is unlocked here, after a question if it has a price.
 */
#include "features/growth/SkillTempleViewCell.h"

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "app/sound/AudioManager.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "staticdata/constants/GameConstants.h"
#include "staticdata/skills/SkillInfoStaticInfo.h"
#include "tables/store/TableDef.h"
#include "ui/text/Lan.h"

namespace QZ::Game {
namespace {

constexpr char kClickSound[] = "事件音效_06横幅_横幅点击音效";
const Color kLockedColor = Color::FromBytes(84, 50, 41, 255);
const Color kCanUnlockColor = Color::FromBytes(223, 175, 122, 255);

}  // namespace

REGISTER_COMPONENT(SkillTempleViewCell);

// RefreshLockState and SetAsInUse go through this reference, so it has to be set before either
// runs.
void SkillTempleViewCell::OnWake() { mObjTextOpenLv = &TextOpenLevel->Object(); }

void SkillTempleViewCell::SetData(const SkillTempleViewSkillCellData* data) {
    if (!ImgSkillBK->GetSprite()) ImgSkillBK->SetSprite(API().IconMgr->GetAtlasImg("skillicon", "skillbk1"));
    // Null stands for an empty cell: CurSkillID then gives 0 and clicks do nothing.
    if (!data) return Clear();
    mCurData = *data;
    TextName->SetText(Lan::Marked("%l%级", "%l%", data->Level) + "  " + data->Name);
    TextDes->SetText(data->Des);
    ImgSkillIcon->SetSprite(API().IconMgr->GetComAtlasImg(data->Icon));
    ImgSkillIcon->Object().SetActive(true);
    RefreshLockState();
}

void SkillTempleViewCell::Clear() {
    mCurData.reset();
    TextName->SetText("");
    TextDes->SetText("");
    TextOpenLevel->SetText("");
    ImgSkillIcon->Object().SetActive(false);
    ObjInuse->SetActive(false);
    ObjLock->SetActive(false);
    ObjCanUnLock->SetActive(false);
}

void SkillTempleViewCell::RefreshLockState() {
    if (!mCurData) {
        ObjLock->SetActive(false);
        ObjCanUnLock->SetActive(false);
        mObjTextOpenLv->SetActive(false);
        return;
    }
    const MyUserData& user = *API().MyUser;
    // Two facts give three looks. With a blessing of level 40 still locked, a player of level 35
    // sees ObjLock and the dark text, one of level 40 sees ObjCanUnLock and the light text. Once
    // it is unlocked, both marks and the text are hidden, whatever the level.
    const bool locked = !user.IfTempleSkillUnLock(mCurData->SkillID);
    ObjBKLock->SetActive(locked);
    mObjTextOpenLv->SetActive(locked);
    const bool levelTooLow = user.Level < mCurData->Level;
    Lan::Show(TextOpenLevel, levelTooLow ? "【未解锁】" : "【点击解锁】");
    TextOpenLevel->SetColor(levelTooLow ? kLockedColor : kCanUnlockColor);
    ObjLock->SetActive(levelTooLow && locked);
    ObjCanUnLock->SetActive(!levelTooLow && locked);
}

void SkillTempleViewCell::SetAsInUse(bool inUse) const {
    ObjInuse->SetActive(inUse);
    // Passing false doesn't bring the text back; that is left to RefreshLockState, so call that
    // one first.
    if (inUse) mObjTextOpenLv->SetActive(false);
}

// Despite its name this unlocks. Being static, it needs only the id, and not the cell, while it
// waits.
Routine SkillTempleViewCell::OnLockTempleSkill(int skillid) { co_await API().MyUser->UnLockTempleSkill(skillid); }

void SkillTempleViewCell::OnPointerClick(const PointerEvent&) {
    const int id = CurSkillID();
    if (id == 0) return;
    PlayEffect(kClickSound);
    if (TableDef::GetTableInt(TableDef::SKILL, id, TABSkill::Target) != static_cast<int>(SKILLTarget::三路塔技能))
        return;
    const MyUserData& user = *API().MyUser;
    if (user.Level < mCurData->Level)
        return API().SysMessage_Red(Lan::Marked("玩家等级达到%L%后开放", "%L%", mCurData->Level));
    // Blessings that are placed or already unlocked skip the purchase; the owner decides whether
    // to place or remove them.
    if (user.IfTempleSkillInUse(id) || user.IfTempleSkillUnLock(id)) return ActionClick(id);
    const SkillInfoStaticInfo& skill = SkillInfoStaticInfo::Get(id);
    // A price below 1 needs no question, so the code answers yes itself; from 1 upwards the player
    // is asked.
    if (skill.UnLockCostCount < 1) return OnUnlockAnswer(1);
    const std::string text =
        Lan::Marked("解锁该祝福需要花费$ccount$$ctype$",
                    {{"$ccount$", skill.UnLockCostCount},
                     {"$ctype$", Lan::Translated(DEFCurrency::GetCurrencyShowName(skill.UnLockCostCurrency))}});
    API().SysMessageBox(text + "\r\n" + Lan::Translated("确定解锁吗？"), Lan::Translated("提示"),
                        {this, &SkillTempleViewCell::OnUnlockAnswer}, Lan::Translated("确定"), Lan::Translated("取消"));
}

void SkillTempleViewCell::OnUnlockAnswer(int answer) const {
    // Only answer 1 unlocks, and a cell emptied while the question was open starts nothing.
    if (answer == 1 && mCurData) API().StartRoutine(OnLockTempleSkill(mCurData->SkillID));
}

void SkillTempleViewCell::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextName, TextDes, TextInUse, TextOpenLevel, ImgSkillBK, ImgSkillIcon, ObjInuse, ObjBKLock, ObjLock,
           ObjCanUnLock);
    HANDLERS(Uix_LevelUpSkill);
}

}  // namespace QZ::Game
