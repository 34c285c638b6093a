// Sprites that a template lists for its code to choose from:
//
//     <Image behaviour="QZImagePool" Keys="open | locked" Pool="@kit/icon_chest | @kit/icon_lock"/>
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/base/Strings.h"

namespace platform {
class Sprite;
}

namespace QZ::Game {

class QZImagePool : public QZVelk {
public:
    // Null for an unknown key. Of two equal keys, the first counts.
    std::shared_ptr<Sprite> GetImage(std::string_view key);
    void OnInitDic();
    void Declare(Fields& fields) override;

private:
    std::vector<std::string> Keys;
    std::vector<std::shared_ptr<Sprite>> Pool;
    StringMap<std::shared_ptr<Sprite>> mDic;
};

}  // namespace QZ::Game
