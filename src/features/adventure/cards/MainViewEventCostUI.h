// What entering an event costs, beside what the player owns of it. A tap shows what the cost is.
#pragma once

#include <string>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/ui/PointerEvents.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace QZ::Game {

class NotifyParams;

class MainViewEventCostUI : public QZVelk, public ClickListener {
public:
    // False, and hidden, for an item that the table lacks or a currency without an icon.
    bool SetCostShow(bool isItemCostRequired, int currencyKind, const std::string& costItemName, int amount);
    static void ShowItemDetail(int itemId);
    void OnPointerClick(const PointerEvent& event) override;

    int CurrencyKind() const { return mCurCurrencyType; }
    int ItemID() const { return itemID; }

    void Declare(Fields& fields) override;

    Ref<Image> Icon1, Icon2;
    Ref<Text> TextHave, TextCost;
    Ref<Text> haveTitleText, costTitleText;

private:
    void OnWake() override;
    void OnDestroy() override;
    void OnSwitchLanguageRefresh(const NotifyParams&);
    void SetTitles() const;

    int mCurCurrencyType = 0;
    int mCurCurrencyCount = 0;
    int itemID = 0;
};

}  // namespace QZ::Game
