/*
 * Shows a role's server and nickname in a grid cell and hands its id to the owner's handler when
 * clicked.
 */
#include "ui/cells/RoleListCell.h"

#include "platform/scene/Fields.h"

namespace QZ::Game {

REGISTER_COMPONENT(RoleListCell);

void RoleListCell::OnInit(int uid, std::string sid, std::string nick) {
    mUID = uid;
    // Both texts are optional fields, so a layout may lack either.
    if (TextSid) TextSid->SetText(std::move(sid));
    if (TextNick) TextNick->SetText(std::move(nick));
}

void RoleListCell::OnPointerClick(const PointerEvent& /*event*/) {
    if (ActionClick) ActionClick(mUID);
}

void RoleListCell::Declare(Fields& fields) {
    QZGridItem::Declare(fields);
    OPTIONAL_FIELDS(TextSid, TextNick);
}

}  // namespace QZ::Game
