// The stamina bar ("魔能") of an event page in a secret-realm chapter: the stamina against its maximum, a demon sign
// once there is enough to unlock the zone's demon boss, and the ways to restore stamina or jump to that boss.
#pragma once

#include <map>
#include <string>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "tables/declarations/Enums.h"

namespace platform {
class Animator;
class Image;
class Slider;
class Text;
}  // namespace platform

namespace QZ::Game {

class AlpahFlash;

class MainViewMagickaUI : public QZVelk {
public:
    // Below this stamina the bar's picture keeps moving.
    static constexpr int kStillFrom = 1000;
    static constexpr std::string_view kSecretRealm = "秘境";
    static constexpr std::string_view kBelowDemon = "mainviewui:mnboss4";
    static constexpr std::string_view kDemonReady = "mainviewui:mnboss3";

    MainViewMagickaUI();

    void SetMagickaShow(int chapterid, GameEventKind kind);
    void Uix_OnClickMagickaIcon();
    void Uix_OnClickBossIcon();

    // The demon-boss event of a chapter's zone; empty for any other chapter.
    std::string BossEventOf(int chapterid) const;
    int CurChapterId() const { return curChapterId; }

    void Declare(Fields& fields) override;

    Ref<Slider> SliderMagicka;
    Ref<Image> ImgFull;
    Ref<Text> TextCurValue;
    Ref<SceneObject> ObjHandelArea;
    Ref<AlpahFlash> AnimFlash;
    Ref<Animator> imgAnimator;

private:
    int mLimitLv = 0;
    int curChapterId = 0;
    std::map<int, std::string> bossIdDic;
};

}  // namespace QZ::Game
