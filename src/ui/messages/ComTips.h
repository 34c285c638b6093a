// One floating tip: a short text or a change of gold that drifts across the screen and vanishes.
#pragma once

#include <memory>
#include <string>

#include "app/Game.h"
#include "platform/animation/Tween.h"

namespace QZ::Game {

class SysMessageView;

enum class TipsKind { Label, GoldChg, AttrLable };

class ComTips : public std::enable_shared_from_this<ComTips> {
public:
    static std::shared_ptr<ComTips> Label(std::string text);
    static std::shared_ptr<ComTips> AttrLable(std::string text);
    // A gain rises; anything else falls.
    static std::shared_ptr<ComTips> Gold(int gold);

    // Places the object at the start, and shows and moves it once the delay is over.
    void PlayPosMove(SceneObject& shownObject, float delay);
    bool IsPlayOver() const { return !QZMB || Ter.IsDone(); }

    TipsKind Kind = TipsKind::Label;
    std::string Text;
    int GoldChange = 0;
    Color LabelColor = Color::FromBytes(0, 255, 0);
    Vec2 StartPos{0, 0};
    Vec2 EndPos{0, 300};
    float PosMoveTime = 1.2f;

    // While it plays.
    Ref<SceneObject> QZMB;
    Ref<SysMessageView> View;

private:
    void OnPlayComplete();

    Tween Ter;
};

}  // namespace QZ::Game
