/*
 * Registers the component; all its behaviour is inline in the header.
 */
#include "ui/figures/UIEventListener.h"

#include "platform/scene/Fields.h"

namespace QZ::Game {

REGISTER_COMPONENT(UIEventListener);

}  // namespace QZ::Game
