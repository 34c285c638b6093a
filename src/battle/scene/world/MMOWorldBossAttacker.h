// One head icon of a player attacking the world boss: it stands on a ring around the boss and now and then jolts at it.
#pragma once

#include <optional>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "player/records/WorldBossRecords.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace QZ::Game {

class MMOWorldBossAttacker : public QZVelk {
public:
    // `pos` is the icon's home, the boss standing at the origin of their parent.
    void Init(const std::optional<WorldBossAttacker>& data, Vec2 pos);
    void Clear();
    Routine PlayAttackAnim();
    // Where it stands between its strikes.
    Vec2 Home() const { return mOriginalPos; }

    void Declare(Fields& fields) override;

    Ref<Image> Icon;
    Ref<Text> TextNick;

private:
    std::optional<WorldBossAttacker> mData;
    Vec2 mOriginalPos{0};
};

}  // namespace QZ::Game
