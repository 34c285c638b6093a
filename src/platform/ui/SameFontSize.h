// Texts of one group that shrink to fit show at one size: the smallest that lets each of them fit.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/scene/SceneObject.h"

namespace platform {

class Text;

// Puts the shown texts below its object that shrink to fit (`bestFit`) at one font size, so that a long label does not
// stand smaller than its neighbours. It looks again whenever one of them shows another text, comes or goes.
class SameFontSize : public Component {
public:
    // Only the texts inside objects of this name, when it is given.
    std::string Inside;

    void Declare(Fields& fields) override;
    // The size that they all show at now; 0 before the first look.
    int Size() const { return mSize; }

protected:
    void OnLateUpdate() override;

private:
    std::vector<std::pair<Ref<Text>, int>> mOwnSizes;
    std::string mSeen;
    int mSize = 0;
};

}  // namespace platform
