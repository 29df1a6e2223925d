#pragma once
#include <cstdint>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// The drift HUD: the charging gauge, the points and multiplier of the running drift, the
// end text, and the coin total, which counts up to the new balance once a drift has paid.
// A drift that pays nothing leaves the total as it is, without a "+0".
class DriftCanvasManager : public engine::Behaviour {
public:
    // Gauge spin while it is full, degrees per second about its z axis.
    static constexpr float kWheelSpin = -500;
    static constexpr float kCountDelaySeconds = 1.3f;
    static constexpr float kCountRate = 1.8f;

    engine::Ref<engine::GameObject> canvasWheelAll;
    engine::Ref<engine::Image> imgWheel;
    engine::Ref<engine::Text> textFactor;
    engine::Ref<engine::Text> textPoint;
    engine::Ref<engine::Text> textPointEnd;
    engine::Ref<engine::Text> totalCoins;
    engine::Ref<engine::AudioSource> audioCoin;
    engine::Ref<engine::AudioSource> audio4x;
    engine::Ref<engine::GameObject> FreeFlight;
    // The coin total being shown.
    static inline int COINS = 0;

    // Coin totals as the car package writes them: thousands separated by blanks.
    static std::string FormatCoins(long long coins);

    void Awake() override;
    void Update() override;

    void UpdateWheel(float delaydrift);
    void UpdatePoint(float point);
    void UpdateFactor(int factor, int pointfactor);
    void UpdatePointEnd(bool ok);
    void UpdatePointFreeFlight(int point);
    void StopRace();
    void updateDrift(float point);

    // What the last paid drift brought in.
    int lastPaidCoins() const { return lastPaid_; }
    int countStep() const { return StepDrawCoins; }

private:
    void ShowTotal(long long coins);

    engine::Ref<engine::Animator> animPointEnd;
    // 0 idle, 1 waiting to count, 2 counting.
    int StepDrawCoins = 0;
    int lastCoins = 0;
    float lastCoinsCount = 0;
    float stepTimer_ = 0;
    int shownFactor_ = 0;
    int lastPaid_ = 0;
};

}  // namespace game
