// The long texts of the current language pack's "tabletranslate.txt": rules, agreements, descriptions.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/Game.h"
#include "platform/routines/Routine.h"

namespace QZ::Game {

// While the file is being read the table is empty.
class TranslateManager {
public:
    TranslateManager();
    ~TranslateManager();

    void OnInit();
    // Hands the reading to a worker, and ends at once.
    Routine CopyAndLoadTableTranslateText();

    // A key that the file lacks is taken for a text of the interface, and translated as such.
    std::string GetTabelDesByID(std::string_view key) const;
    // The texts of all the keys that contain `partskey`, in the file's order, a line each.
    std::string GetTabDesByPartSkey(std::string_view partskey) const;

private:
    class Shared;

    std::shared_ptr<Shared> mShared;
};

}  // namespace QZ::Game
