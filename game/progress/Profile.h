#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace game {

// The player's name: typed in the garage's profile panel, shown on every assigned label.
class Profile : public engine::Behaviour {
public:
    // The entry's key is this exact text, dots included.
    static constexpr std::string_view NAME_KEY = "ENTER YOUR NAME ......";

    engine::Ref<engine::InputField> nameInputField;
    std::vector<engine::Ref<engine::Text>> textsToUpdate;
    std::string savedName;

    void Start() override;
    // Bound to the profile panel's save button. An empty name is a saved name too.
    void SaveName();

private:
    void ShowName(const std::string& name);
};

}  // namespace game
