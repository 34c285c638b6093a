// Reads and writes the controls of a form by their paths. A control that is not there reads as empty, 0 or off.
#pragma once

#include <string>
#include <string_view>

#include "foundation/behaviours/QZVelk.h"

namespace QZ::Game {

class QZInputOutput {
public:
    explicit QZInputOutput(QZVelk& form) : QZMB(form) {}

    void SetInput(std::string_view path, std::string_view text) const;
    std::string GetInput(std::string_view path) const;
    int GetInputInt(std::string_view path) const;

    void SetToggle(std::string_view path, bool on) const;
    bool IsTaggle(std::string_view path) const;

    platform::Ref<QZVelk> QZMB;
};

}  // namespace QZ::Game
