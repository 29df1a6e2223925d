#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

// The phone screen's bars: the home screen, the vehicle screen and the weather screen.
// While the phone screen is enabled a modal panel counts as open.
class MobileManger : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> MainBar;
    engine::Ref<engine::GameObject> CarBar;
    engine::Ref<engine::GameObject> WeatherBar;
    // The phone screen object itself.
    engine::Ref<engine::GameObject> Mobile;

    void OnEnable() override;
    void OnDisable() override;

    void Main();
    void Cars();
    void Weather();
    void Jeeps();
    void Bikes();
    void Monster();
    void OffMobile();

private:
    void Show(bool main, bool cars, bool weather);
};

}  // namespace game
