/*
 * Registers the text component whose constructor turns best fit on.
 */
#include "ui/text/BestFitText.h"

#include "platform/scene/Fields.h"

namespace QZ::Game {

REGISTER_COMPONENT(BestFitText);

}  // namespace QZ::Game
