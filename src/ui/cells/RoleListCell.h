// One role in the server screen's list. A click logs that role in.
#pragma once

#include <string>

#include "platform/ui/Text.h"
#include "ui/widgets/QZGridList.h"

namespace QZ::Game {

class RoleListCell : public QZGridItem {
public:
    void OnInit(int uid, std::string sid, std::string nick);
    int UID() const { return mUID; }
    // The owning screen's role login, which a click calls with the role's id.
    Handler<int> ActionClick;

    void OnPointerClick(const PointerEvent& event) override;
    void Declare(Fields& fields) override;

private:
    Ref<Text> TextSid;
    Ref<Text> TextNick;
    int mUID = 0;
};

}  // namespace QZ::Game
