/*
 * Finds a form's input fields and toggles by path on each call and passes values to or from them.
 * Nothing is cached, so a control replaced under the same path is picked up.
 */
#include "foundation/behaviours/QZInputOutput.h"

#include "platform/base/Numbers.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Toggle.h"

namespace QZ::Game {

using platform::InputField;
using platform::Toggle;

void QZInputOutput::SetInput(std::string_view path, std::string_view text) const {
    if (const auto field = QZMB->GetChildTF<InputField>(path)) field->SetText(text);
}

std::string QZInputOutput::GetInput(std::string_view path) const {
    const auto field = QZMB->GetChildTF<InputField>(path);
    return field ? field->GetText() : "";
}

// Text that is no number also gives 0, so a caller cannot tell it from a typed 0.
int QZInputOutput::GetInputInt(std::string_view path) const { return platform::ParseInt(GetInput(path)).value_or(0); }

void QZInputOutput::SetToggle(std::string_view path, bool on) const {
    if (const auto toggle = QZMB->GetChildTF<Toggle>(path)) toggle->SetOn(on);
}

bool QZInputOutput::IsTaggle(std::string_view path) const {
    const auto toggle = QZMB->GetChildTF<Toggle>(path);
    return toggle && toggle->IsOn();
}

}  // namespace QZ::Game
