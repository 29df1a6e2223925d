/*
 * Shows what DriftPhysics reports while a drift runs and animates the coin total after it.
 * UpdateWheel(), UpdatePoint() and UpdateFactor() refresh the running display, UpdatePointEnd()
 * freezes the result, and UpdatePointFreeFlight() pays the coins. The payment starts a small state
 * machine that Update() advances from the pause into the count-up. COINS is static, so every
 * instance shares one total.
 */
#include "game/vehicles/DriftCanvasManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/gameplay/AutoDesactive.h"
#include "game/progress/Coins.h"
#include "game/progress/PrefsManager.h"

namespace game {

namespace {

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}

bool Active(const engine::Component* c) { return c && c->isActiveAndEnabled(); }

}  // namespace

std::string DriftCanvasManager::FormatCoins(long long coins) {
    const bool negative = coins < 0;
    std::string digits = std::to_string(negative ? -coins : coins);
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // A blank goes in wherever a multiple of three digits remains: 1234567 has seven, so
        // blanks precede the digits at 1 and 4, giving "1 234 567".
        if (i > 0 && (n - i) % 3 == 0) out += ' ';
        out += digits[static_cast<std::size_t>(i)];
    }
    return negative ? "-" + out : out;
}

void DriftCanvasManager::ShowTotal(long long coins) { SetText(totalCoins.get(), FormatCoins(coins)); }

void DriftCanvasManager::Awake() {
    if (canvasWheelAll) canvasWheelAll->SetActive(false);
    SetText(textPoint.get(), "");
    SetText(textFactor.get(), "");
    if (textPointEnd) textPointEnd->gameObject()->SetActive(false);
    COINS = PrefsManager::GetCoinsValue();
    ShowTotal(COINS);
    if (textPointEnd) animPointEnd = textPointEnd->GetComponent<engine::Animator>();
    StopRace();
}

void DriftCanvasManager::StopRace() {
    if (FreeFlight) FreeFlight->SetActive(true);
    ShowTotal(COINS);
}

void DriftCanvasManager::updateDrift(float) {}

void DriftCanvasManager::UpdateWheel(float delaydrift) {
    if (!imgWheel) return;
    // DriftPhysics lets the charge run up to 1.2, so the fill is clamped while the wheel spins on
    // the raw value.
    imgWheel->SetFillAmount(engine::Mathf::Clamp01(delaydrift));
    if (delaydrift >= 1) imgWheel->transform()->Rotate({0, 0, kWheelSpin * engine::Time::deltaTime()});
}

void DriftCanvasManager::UpdatePoint(float point) {
    SetText(textPoint.get(), point == 0 ? std::string() : std::to_string(static_cast<long long>(std::round(point))));
}

void DriftCanvasManager::UpdateFactor(int factor, int pointfactor) {
    SetText(textFactor.get(), factor == 0 ? std::string()
                                          : "x" + std::to_string(factor) + "." + std::to_string(pointfactor));
    // The x4 fanfare greets the step to x4; the text is refreshed every scoring frame.
    if (factor == 4 && shownFactor_ != 4 && isActiveAndEnabled() && Active(audio4x.get())) audio4x->Play();
    // Remembered after the comparison above, so the sound needs a change to 4; the reset to 0 at a
    // drift's end arms it again.
    shownFactor_ = factor;
}

// Copies the running points text into the end text, so it has to be called before UpdatePoint(0)
// blanks that text.
void DriftCanvasManager::UpdatePointEnd(bool ok) {
    if (textPointEnd) {
        engine::GameObject* end = textPointEnd->gameObject();
        if (auto* hide = end->GetComponent<AutoDesactive>()) hide->SetAutoDesactivate(3);
        end->SetActive(true);
        textPointEnd->text = textPoint ? textPoint->text : std::string();
    }
    auto* sound = GetComponent<engine::AudioSource>();
    if (!Active(sound)) return;
    if (ok) {
        if (animPointEnd) animPointEnd->Play("PointGood");
        sound->Play();
    } else if (animPointEnd) {
        animPointEnd->Play("PointBad");
    }
}

void DriftCanvasManager::UpdatePointFreeFlight(int point) {
    // Ten points make a coin, rounded down: 257 points pay 25, and fewer than 10 pay nothing.
    const int coins = std::max(0, static_cast<int>(std::floor(static_cast<double>(point) * 0.1)));
    lastCoins = PrefsManager::GetCoinsValue();
    const int balance = Coins::Add(coins);
    // Measured from the balance, so it holds what was really credited even if that differs from
    // the amount asked for.
    lastPaid_ = balance - lastCoins;
    COINS = balance;
    lastCoinsCount = 0;
    stepTimer_ = 0;
    if (lastPaid_ <= 0) {
        // Nothing to count up to.
        ShowTotal(COINS);
        StepDrawCoins = 0;
        return;
    }
    SetText(totalCoins.get(), FormatCoins(lastCoins) + " <color=yellow><size=24>+" + std::to_string(lastPaid_) +
                                  "</size></color>");
    StepDrawCoins = 1;
}

void DriftCanvasManager::Update() {
    const float dt = engine::Time::deltaTime();
    if (StepDrawCoins == 1) {
        stepTimer_ += dt;
        if (stepTimer_ >= kCountDelaySeconds) {
            StepDrawCoins = 2;
            if (Active(audioCoin.get())) audioCoin->Play();
        }
    } else if (StepDrawCoins == 2) {
        // lastCoinsCount is the fraction of the way from the old balance to the new one. At 1.8
        // per second the count takes about 0.56 s; halfway from 1000 to 1025 it shows 1012.
        if (lastCoins < COINS) lastCoinsCount += kCountRate * dt;
        if (lastCoins >= COINS || lastCoinsCount >= 1) {
            // Ends on the exact balance, whatever the last frame's fraction was.
            ShowTotal(COINS);
            StepDrawCoins = 0;
            return;
        }
        ShowTotal(static_cast<long long>(
            std::floor(lastCoins + static_cast<double>(lastCoinsCount) * (COINS - lastCoins))));
    }
}

}  // namespace game
