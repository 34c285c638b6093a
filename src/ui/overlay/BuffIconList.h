// The row of a fighter's buffs, in the order in which they came.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace QZ::Game {

// What the row needs to know of a buff.
struct BuffIconShowData {
    int BuffID = 0;
    std::string BuffIcon;
    // Of its layers.
    int Count = 0;
    bool IsBuffDel = false;
};

class BuffIcon : public QZVelk {
public:
    // Hides the cell when there is no such icon.
    void SetBuffInfo(std::string_view icon, int count);
    void Declare(Fields& fields) override;

    Ref<Image> Img;
    Ref<Text> Count;
};

class BuffIconList : public QZVelk {
public:
    void AddBuff(const BuffIconShowData& buff);
    // A buff that has only lost a layer stays.
    void DelBuff(const BuffIconShowData& buff);
    void OnRefreshAllBuff(std::span<const BuffIconShowData> buffs);
    void Clear() { OnRefreshAllBuff({}); }
    void RefreshAllBuff();
    void Declare(Fields& fields) override;

private:
    Ref<BuffIcon> Prefab;
    // It only grows.
    std::vector<Ref<BuffIcon>> mBuffList;
    std::vector<BuffIconShowData> mBuffDataList;
};

}  // namespace QZ::Game
