#pragma once
#include <string_view>

#include "engine/core/Behaviour.h"

namespace game {

// The game's log writer. Its object lives for the whole run.
class Logger : public engine::Behaviour {
public:
    // "TW >>" then the text, as an error line when isError is set, an info line otherwise.
    static void ShowLog(std::string_view Log, bool isError = false);

    void Awake() override;
};

}  // namespace game
