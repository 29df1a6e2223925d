/*
 * Cuts incoming text to the character limit before storing it; only SetText notifies.
 */
#include "engine/ui/InputField.h"

namespace engine {

std::string InputField::Limit(std::string text) const {
    if (characterLimit > 0 && text.size() > static_cast<std::size_t>(characterLimit)) text.resize(static_cast<std::size_t>(characterLimit));
    return text;
}

void InputField::SetText(std::string text) {
    // Limiting precedes the comparison, so with a limit of 3, writing "abcd" over "abc" notifies
    // nobody.
    text = Limit(std::move(text));
    if (text == text_) return;
    text_ = std::move(text);
    onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string text) { text_ = Limit(std::move(text)); }

}  // namespace engine
