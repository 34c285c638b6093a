// The short tip of an item or a piece of equipment. It opens over the other screens.
#pragma once

#include "ui/cells/QZBagItem.h"
#include "ui/views/BaseView.h"
#include "ui/widgets/QZUIPanel.h"

namespace QZ::Game {

struct ItemTipsViewParams {
    std::shared_ptr<QZItemData> Data;
};

// What the two panels share.
class EntryTipsPanel : public QZUIPanel {
public:
    void Declare(Fields& fields) override;

    // -1 when the entry is in no bag.
    int BindPos = QZItemData::kInNoBag;

protected:
    // An empty entry closes the screen, and gives false.
    bool ShowEntry(const std::shared_ptr<QZItemData>& entry);

    Ref<Text> TextPrice;

private:
    Ref<QZBagItem> mItem;
    Ref<Text> TextName;
    Ref<SceneObject> ObjBtnDestroy;
};

class ItemTipsPanel : public EntryTipsPanel {
public:
    void SetData(int pos, std::shared_ptr<BagItem> item);
    void Declare(Fields& fields) override;

    std::shared_ptr<BagItem> CurItemData;

private:
    Ref<Text> TextDes;
};

class EquipTipsPanel : public EntryTipsPanel {
public:
    void SetData(int pos, std::shared_ptr<EquipItem> piece);
    // The short tip says nothing more of a piece than its facts.
    static std::string MakeDesOfEquip(const EquipItem&) { return ""; }
    void Declare(Fields& fields) override;

    std::shared_ptr<EquipItem> CurItemData;

private:
    Ref<Text> TextPart;
    Ref<Text> TextLevel;
    Ref<Text> TextWork;
    Ref<Text> TextQuality;
    Ref<Text> TextAffixs;
    // The template's own; the panel leaves them as they are.
    Ref<Text> TextAppendLv;
    Ref<Text> TextGradeLv;
};

// The third panel of the tip, for companions; it has no behaviour of its own.
class HelperTipsPanel : public QZUIPanel {};

class ItemTipsView : public BaseView {
public:
    void Declare(Fields& fields) override;

    std::optional<ItemTipsViewParams> CurParams;

private:
    void OnParams(const ViewParams& vp) override;
    void Uix_OnTestDestroyItem();

    Ref<ItemTipsPanel> ItemTips;
    Ref<EquipTipsPanel> EquipTips;
    Ref<HelperTipsPanel> HelperTips;
};

}  // namespace QZ::Game
