#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"

namespace packages {

// The toast-message plug-in: a short message at the bottom of the screen that goes away by
// itself. Headless, each message is kept (with its unscaled time) and written to the log.
class Toast final : public engine::EngineService {
public:
    struct Message {
        std::string text;
        double seconds = 0;
    };

    explicit Toast(engine::Engine& engine) : engine_(engine) {}

    // Main thread only, as the plug-in's own calls are.
    static void Show(std::string_view text);

    const std::vector<Message>& messages() const { return messages_; }

private:
    engine::Engine& engine_;
    std::vector<Message> messages_;
};

}  // namespace packages
