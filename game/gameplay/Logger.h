#pragma once
#include <initializer_list>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace game {

// The game's log writer. Its object lives for the whole run.
class Logger : public engine::Behaviour {
public:
    // "TW >>" then the text, as an error line when isError is set, an info line otherwise.
    static void ShowLog(std::string_view Log, bool isError = false);
    // The same with the text in pieces, joined in a reused buffer: lines logged at every
    // trigger entry build no string.
    static void ShowLog(std::initializer_list<std::string_view> parts, bool isError = false);

    void Awake() override;
};

}  // namespace game
