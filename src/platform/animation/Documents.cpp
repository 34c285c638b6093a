// The kinds of document that this folder reads, by root element.
#include "platform/animation/Animator.h"
#include "platform/animation/SkeletonData.h"
#include "platform/animation/SpriteSwap.h"
#include "platform/assets/DocumentKinds.h"

namespace platform {

[[maybe_unused]] static const bool kRegistered = RegisterDocumentKind<Motions>("Motions") &&
                                                 RegisterDocumentKind<SkeletonData>("Figure") &&
                                                 RegisterDocumentKind<Wardrobe>("Wardrobe");

}  // namespace platform
