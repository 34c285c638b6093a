// The game's own widgets: keyed tabs, a paged grid, snapping pages, the stepping slider and links.
#include "platform/scene/Fields.h"
#include "ui/text/QZHyperLinkText.h"
#include "ui/widgets/QZComSlider.h"
#include "ui/widgets/QZGridPage.h"
#include "ui/widgets/QZScrollSetPage.h"
#include "ui/widgets/QZTabButtonBox.h"

namespace QZ::Game {
namespace {

// One grid entry. Both the cell's text and the click report read it back through GetData, so Fill
// must hand the grid nothing but Count.
struct Count : IQZGridItemData {
    explicit Count(int value) : Value(value) {}
    int Value;
};

class NumberCell : public QZGridItem {
public:
    void OnUpdateShow() override { Number->SetText(fmt::format("No. {}", GetData<Count>()->Value)); }
    void Declare(Fields& fields) override { FIELDS(Number); }

    Ref<Text> Number;
};

class WidgetsPage : public Component {
public:
    void Declare(Fields& fields) override { FIELDS(Tabs, Bag, PageLabel, Switcher, Amount, Terms); }

private:
    void OnStart() override {
        // The callbacks are set before the selection below, so that a change it raises finds them
        // in place. They hold a bare pointer to this page and must not run once it is gone.
        Bag->ActionItemClick = [this](QZGridItem& cell) {
            Report(fmt::format("cell {}", cell.GetData<Count>()->Value));
        };
        Bag->OnSetPageUpdate([this](int page, int pages) { PageLabel->SetText(fmt::format("{} of {}", page, pages)); });
        // Any key but "few" gives the long list.
        Tabs->OnTabChg = [this](const std::string& key) { Fill(key == "few" ? 3 : 23); };
        Tabs->OnSelectByKey("many");

        Switcher->InitPage(Switcher->Scroll->Content->Children());
        Switcher->PageBox->SetBtnActive(0, 3);
        // The page is asked for when the drag ends, not when the callback is set.
        Switcher->Scroll->SetDragOverEndCallBack([this] { Report(fmt::format("page {}", Switcher->CurSelBtnID())); });
        Amount->OnValChg = [this](float value) { Report(fmt::format("amount {}", value)); };
        Terms->RegisterClickCallback([this](const std::string& reference, const std::string&) { Report(reference); },
                                     "3ba8f4");
    }

    // Builds a fresh list numbered from 1, so a count of 3 gives the values 1, 2 and 3.
    void Fill(int count) const {
        std::vector<std::shared_ptr<Count>> entries;
        for (int value = 1; value <= count; ++value) entries.push_back(std::make_shared<Count>(value));
        Bag->SetAllDataList(entries, 10);
    }

    // Reaches the handler by its name, since GalleryPage, which declares it, is local to
    // Gallery.cpp. The component that Get returns here must be the one with that handler; this
    // class declares none.
    void Report(std::string what) const { Fields(*Object().Get<Component>()).FindHandler("Report")(std::move(what)); }

    Ref<QZTabButtonBox> Tabs;
    Ref<QZGridPage> Bag;
    Ref<Text> PageLabel;
    Ref<QZScrollSetPage> Switcher;
    Ref<QZComSlider> Amount;
    Ref<QZHyperLinkText> Terms;
};

REGISTER_COMPONENT(NumberCell);
REGISTER_COMPONENT(WidgetsPage);

}  // namespace
}  // namespace QZ::Game
