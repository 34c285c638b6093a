// Shows what the engine and the kit can do. Each template in tests/content/templates/gallery/ is a page, with a tab
// named as its file; a page's behaviour, if it needs one, is a file beside this one.
#include "platform/assets/Resources.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Template.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace {

using namespace platform;

class Gallery : public Component {
public:
    Ref<ToggleGroup> Tabs;
    Ref<SceneObject> TabTemplate;
    Ref<SceneObject> PageRoot;
    Ref<Text> Status;

    void Declare(Fields& fields) override {
        FIELDS(Tabs, TabTemplate, PageRoot, Status);
        HANDLERS(OpenPage);
    }

private:
    void OnStart() override {
        for (const std::string& address : Resources::BuiltInAddresses("gallery")) {
            if (const auto page = Resources::TryFind<Template>(address)) AddPage(page);
        }
        Tabs->Select(0);
    }

    void AddPage(const std::shared_ptr<Template>& page) {
        mPages.push_back(page);
        const auto tab = TabTemplate->Clone(Tabs->Object());
        for (const auto& label : tab->GetAllInChildren<Text>()) label->SetText(page->Name);
        tab->SetActive(true);
    }

    void OpenPage(int index) {
        PageRoot->DestroyChildren();
        mPages[index]->Instantiate(PageRoot);
        Status->SetText("Page " + mPages[index]->Name);
    }

    std::vector<std::shared_ptr<Template>> mPages;
};

// Lets a page's controls say what they did, on the gallery's status line.
class GalleryPage : public Component {
public:
    void Declare(Fields& fields) override { HANDLERS(Report, Show, Hide); }

private:
    void Report(const std::string& what) { Object().GetInParents<Gallery>()->Status->SetText("Got " + what); }
    void Show(const std::string& name) { Object().FindDescendant(name)->SetActive(true); }
    void Hide(const std::string& name) { Object().FindDescendant(name)->SetActive(false); }
};

REGISTER_COMPONENT(Gallery);
REGISTER_COMPONENT(GalleryPage);

}  // namespace
