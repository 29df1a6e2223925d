#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace packages {

// A world object that gets a HUD marker. The navigation system fills in where it is
// relative to the player each frame while it runs.
class HudNavigationElement : public engine::Behaviour {
public:
    bool showIndicator = true;

    // Metres from the player (from the player camera when no player is set).
    float distance() const { return distance_; }
    // In front of the player camera and inside its view.
    bool isOnScreen() const { return onScreen_; }
    // Viewport position on the player camera; z is the depth along its view axis.
    engine::Vector3 viewportPosition() const { return viewport_; }
    // Whether the marker would be drawn: wanted, on screen and the system running.
    bool isIndicatorVisible() const { return visible_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class HudNavigationSystem;

    float distance_ = 0;
    bool onScreen_ = false;
    bool visible_ = false;
    engine::Vector3 viewport_;
};

}  // namespace packages
