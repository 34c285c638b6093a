// The award pool of an event card: up to six cells with the chance of each, or the stake of a bounty team.
#pragma once

#include <string>
#include <vector>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "tables/codecs/DropCodecs.h"
#include "tables/values/DropResult.h"

namespace platform {
class HorizontalLayout;
class Image;
class Text;
}  // namespace platform

namespace QZ::Game {

class QZAwardItem;
class QZUIEffect;
struct UserGameEventData;

class MainViewEventAwardItem : public QZVelk {
public:
    // Out of 100000: none for a sure award, whole per cents down to 1, two decimals below.
    static std::string ProbabilityText(int probability);

    void SetData(int probability, const DropResult& drop, bool isBoss);
    // The frame of a world boss's equipment.
    void AddEquipEffect(const Ref<SceneObject>& parent);
    bool HasEquipEffect() const;

    void Declare(Fields& fields) override;

    Ref<Text> TextPro;
    Ref<SceneObject> TFItemRoot;
    Ref<SceneObject> effectParent;
    Ref<QZAwardItem> Item;

private:
    Ref<QZUIEffect> equipEffect;
};

class MainViewEventAwardUI : public QZVelk {
public:
    static constexpr int kMaxCells = 6;
    using DropList = std::vector<CommonDropVo>;

    void ShowAward(const UserGameEventData& event);
    void ShowAwardItems(const DropList& list);
    // The record's own items and equipment, each certain.
    static void MakeAward(const UserGameEventData& event, DropList& list);
    static DropList MakeShowAward(const std::string& text);
    static float GetLayoutSpacing(int count);
    static bool IsHasDropResult(const CommonDropVo* drop);
    void ClearTextShow() const;
    void ClearItems() const;
    void Clear() const;
    // In child order, hidden ones too.
    std::vector<Ref<MainViewEventAwardItem>> Cells() const;

    void Declare(Fields& fields) override;

    Ref<MainViewEventAwardItem> ItemPrefab;
    Ref<SceneObject> TFAwardShow;
    Ref<Text> TextAwardShow;
    Ref<SceneObject> titleBg;
    Ref<Image> ImgPVPAwardShow;
    Ref<HorizontalLayout> layout;

private:
    bool isBossEvent = false;
};

}  // namespace QZ::Game
