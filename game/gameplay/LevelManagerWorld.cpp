// The phone's world activities: weather and the teleports to the attractions.
#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"
#include "game/ad_mediation/Tw_AdsCall.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Logger.h"
#include "game/gameplay/UiManagerObject.h"
#include "packages/tps/ThirdPersonCamera.h"
#include "sdk/analytics/DesignAnalytics.h"

namespace game {

namespace {

constexpr double kCoverSeconds = 1;
// Sky fall keeps the cover up for 2 s; the other rewards here use 1 s.
constexpr double kSkyFallCoverSeconds = 2;
constexpr double kFlashHoldSeconds = 0.1;
constexpr float kNightOcclusion = 0.88f;
constexpr float kThunderVolume = 0.1f;

// The event is dropped when no AnalyticsManager exists, so callers need no check of their own.
void Mobile(std::string_view name) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance) analytics->MobileEvent(name);
}

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

// ---- phone buttons ------------------------------------------------------------------------

void LevelManager::PhoneAction(std::string_view placement, void (LevelManager::*reward)()) {
    // The reward is tied to the ad object: with none found, the reward method isn't run at all. A
    // button's weather change or teleport therefore depends on the callback passed here, not on
    // the button press itself.
    if (Tw_AdsCall* ads = Tw_AdsCall::Find()) {
        // The lambda holds a handle instead of a bare pointer because the ad can outlast the
        // level. If the LevelManager is gone by the time the ad reports back, self.get() is null
        // and the reward is skipped.
        ads->showRewardednterstitialAD([self = engine::Ref<LevelManager>(this), reward] {
            if (LevelManager* level = self.get()) (level->*reward)();
        });
    }
    // Recorded after the request whether or not an ad object was found, so it counts button
    // presses and not finished ads.
    sdk::analytics::DesignAnalytics::Instance().AddAdEvent(sdk::analytics::AdAction::Show,
                                                          sdk::analytics::AdType::Interstitial, "Max", placement);
}

// Each button method only names its placement and its reward. To add one, write the reward as a
// LevelManager method without parameters and pass it the same way.
void LevelManager::DayCall() { PhoneAction("Get_Day_Weather_By_Mobile", &LevelManager::DAy); }
void LevelManager::NightCall() { PhoneAction("Get_Night_Weather_By_Mobile", &LevelManager::Night); }
void LevelManager::RainCall() { PhoneAction("Get_Rainy_Weather_By_Mobile", &LevelManager::Rain); }
void LevelManager::FerrisWheelCall() { PhoneAction("GoTo_SkyWheel_By_Mobile", &LevelManager::SwitchwheelPosition); }
void LevelManager::WaterBoatCall() { PhoneAction("GoTo_WaterBoat_By_Mobile", &LevelManager::SwitchSeSidePosition); }
void LevelManager::ZipLineCall() { PhoneAction("GoTo_ZipLine_By_Mobile", &LevelManager::ZipLine); }
void LevelManager::TrainCall() { PhoneAction("GoTo_TrainPoint_By_Mobile", &LevelManager::Train); }
void LevelManager::AireporteCall() { PhoneAction("GoTo_Aireporte_By_Mobile", &LevelManager::Aireporte); }
void LevelManager::HomeCall() { PhoneAction("GoTo_Home_By_Mobile", &LevelManager::Home); }
void LevelManager::poolCall() { PhoneAction("GoTo_pool_By_Mobile", &LevelManager::pool); }
void LevelManager::SkyFallingCall() { PhoneAction("Get_SkyFalling_By_Mobile", &LevelManager::SkyFalling); }

// ---- rewards --------------------------------------------------------------------------------

void LevelManager::CommonStart(double coverSeconds, bool teleport) {
    // Common opening of the rewards: the cover goes up before anything moves or changes, so the
    // switch happens behind it. A missing HUD only means no cover; the rest still runs, and
    // offimage is still scheduled.
    UiManagerObject* hud = UiManagerObject::instance;
    SetActive(hud ? hud->blankimage.get() : nullptr, true);
    OffMobile();
    Invoke(&LevelManager::offimage, coverSeconds);
    // The rig turns behind the character while the cover hides the jump; offimage turns
    // that off again.
    if (teleport && TpsCamera)
        if (auto* rig = TpsCamera->GetComponent<packages::ThirdPersonCamera>()) rig->autoBehindTarget = true;
}

void LevelManager::TeleportTo(engine::Transform* point, std::string_view event) {
    // Position and rotation are set together, then the companion's parent is put on the
    // character's new position, keeping its own rotation. With no point or no character nothing
    // moves, yet the event is still sent.
    if (point && TpsPlayer) {
        TpsPlayer->transform()->SetPositionAndRotation(point->position(), point->rotation());
        if (AnimalParentObject) AnimalParentObject->transform()->SetPosition(TpsPlayer->transform()->position());
    }
    Mobile(event);
}

void LevelManager::TwoPoint(bool& atFirst, engine::Transform* first, engine::Transform* second,
                            std::string_view event) {
    CommonStart(kCoverSeconds, true);
    // The target is picked from the flag before it flips. A clear flag leads to first and becomes
    // true; the next call then leads to second and clears it again. The flag is a reference to the
    // caller's member, which is how the alternation survives between calls, and it flips even when
    // the chosen point is null.
    TeleportTo(atFirst ? second : first, event);
    atFirst = !atFirst;
}

void LevelManager::SwitchwheelPosition() {
    // A clear isAtPosition1 leads to position1, so here the flag is true after a jump to
    // position1.
    TwoPoint(isAtPosition1, position1, position2, "GoingNearToFerrisWheel");
}

void LevelManager::SwitchSeSidePosition() {
    // The sea side goes to its first point first, unlike the wheel.
    TwoPoint(isAtSeaSide1, SeaSide2, SeaSide1, "GoingNearToWaterBoat");
}

// The points are passed in reverse: a clear isAtZipLine01 leads to ZipLine02 and a set one to
// ZipLine01. Swapping the arguments would change which end the next jump reaches.
void LevelManager::ZipLine() { TwoPoint(isAtZipLine01, ZipLine02, ZipLine01, "GoingToZipLinePoint"); }

void LevelManager::Train() {
    CommonStart(kCoverSeconds, true);
    TeleportTo(train, "GoingNearToTrain");
}

void LevelManager::Home() {
    CommonStart(kCoverSeconds, true);
    TeleportTo(home, "GoingToFirstPoint");
}

void LevelManager::pool() {
    CommonStart(kCoverSeconds, true);
    TeleportTo(Pool, "GoingToSwimmingArea");
}

void LevelManager::Aireporte() {
    CommonStart(kCoverSeconds, true);
    // Done step by step instead of through TeleportTo because the plane is restarted between the
    // move and the turn.
    if (Aireposr && TpsPlayer) {
        engine::Transform* character = TpsPlayer->transform();
        character->SetPosition(Aireposr->position());
        if (AnimalParentObject) AnimalParentObject->transform()->SetPosition(character->position());
        if (AirPlane) {
            // Off and then on takes the plane through the inactive state even if it was already
            // active, and leaves it active in both cases.
            AirPlane->SetActive(false);
            AirPlane->SetActive(true);
        }
        character->SetRotation(Aireposr->rotation());
    }
    Mobile("GoingToAirPort");
}

void LevelManager::SkyFalling() {
    CommonStart(kSkyFallCoverSeconds, true);
    // Only the position changes: the character keeps its heading, and AnimalParentObject stays
    // where it was.
    if (SkyFall && TpsPlayer) TpsPlayer->transform()->SetPosition(SkyFall->position());
    Mobile("TakingSkyFall");
}

// ---- weather --------------------------------------------------------------------------------

void LevelManager::DayRoad() {
    for (auto& material : roadMaterial)
        if (material) material->SetFloat("_OcclusionStrength", 0);
    if (WeatherSoundPlayer) WeatherSoundPlayer->SetVolume(1);
}

void LevelManager::NightRoad() {
    // Night and Rain share this look, so a change to the occlusion here alters both weathers.
    for (auto& material : roadMaterial)
        if (material) material->SetFloat("_OcclusionStrength", kNightOcclusion);
    if (WeatherSoundPlayer) WeatherSoundPlayer->SetVolume(1);
}

void LevelManager::StopLightning() {
    // Loop and flash are separate coroutines, so stopping the loop alone would let a flash already
    // under way run on. Both handles are emptied so that isLightningRunning reports false
    // afterwards.
    if (lightning_) StopCoroutine(lightning_);
    if (flash_) StopCoroutine(flash_);
    lightning_ = {};
    flash_ = {};
    // A flash cut off halfway leaves the sky at some brightness between targetExposure and
    // minExposure; this brings it back to rest.
    if (RainSkybox) RainSkybox->SetFloat("_Exposure", minExposure);
}

bool LevelManager::isLightningRunning() const {
    // A filled handle is not proof enough, since only StopLightning empties it here; the scheduler
    // is asked whether the routine still runs.
    return lightning_ && engine::Engine::current().scheduler().IsRunning(lightning_);
}

void LevelManager::DAy() {
    CommonStart(kCoverSeconds, false);
    // Comes before the new skybox so that no flash goes on brightening the rain sky or playing
    // thunder in the new weather.
    StopLightning();
    engine::RenderSettings::SetSkybox(daySkybox);
    SetActive(DirectionLight_Day.get(), true);
    SetActive(Snow.get(), false);
    SetActive(Rainparticals.get(), false);
    DayRoad();
    if (WeatherSoundPlayer) {
        // Ends what night or rain left playing, and clears the loop flag that both of them set.
        WeatherSoundPlayer->Stop();
        WeatherSoundPlayer->loop = false;
    }
    // LightningFlash plays thunder only while this is true, and Rain is the one weather here that
    // sets it.
    StopRain = false;
    Mobile("DayWeather");
    Logger::ShowLog("GetByMobile :DayWeather");
}

void LevelManager::Night() {
    CommonStart(kCoverSeconds, false);
    StopLightning();
    engine::RenderSettings::SetSkybox(nightSkybox);
    SetActive(DirectionLight_Day.get(), false);
    // Snow belongs to the night weather: DAy and Rain both turn it off.
    SetActive(Snow.get(), true);
    SetActive(Rainparticals.get(), false);
    NightRoad();
    StopRain = false;
    if (WeatherSoundPlayer) {
        WeatherSoundPlayer->clip = Nightclip;
        WeatherSoundPlayer->PlayOneShot(Nightclip);
        WeatherSoundPlayer->loop = true;
    }
    Mobile("NightWeather");
    Logger::ShowLog("GetByMobile :NightWeather");
}

void LevelManager::Rain() {
    CommonStart(kCoverSeconds, false);
    engine::RenderSettings::SetSkybox(RainSkybox);
    SetActive(DirectionLight_Day.get(), false);
    SetActive(Snow.get(), false);
    SetActive(Rainparticals.get(), true);
    // Set before the loop starts, so that even a first flash that runs at once finds it true and
    // plays its thunder.
    StopRain = true;
    // Without a rain skybox there is nothing to flash, so the loop isn't started; the particles
    // and the road look still change.
    if (RainSkybox) {
        // A second rain keeps the loop that runs: two loops would flash twice as often.
        if (!isLightningRunning()) lightning_ = StartCoroutine(Lightning());
        if (WeatherSoundPlayer) WeatherSoundPlayer->SetVolume(kThunderVolume);
    }
    NightRoad();
    Mobile("RainyWeather");
    Logger::ShowLog("GetByMobile :RainyWeather");
}

engine::Routine LevelManager::Lightning() {
    for (;;) {
        // The flash is not awaited, so lightningInterval counts from the start of one flash to the
        // start of the next. Keep it longer than kFlashHoldSeconds plus transitionDuration: flash_
        // remembers just the newest flash, and StopLightning could not stop an older one still
        // fading.
        flash_ = StartCoroutine(LightningFlash());
        co_await engine::WaitForSeconds(lightningInterval);
    }
}

engine::Routine LevelManager::LightningFlash() {
    if (!RainSkybox) co_return;
    // The sky jumps straight to targetExposure, holds it for 0.1 s and then fades to minExposure
    // over transitionDuration.
    RainSkybox->SetFloat("_Exposure", targetExposure);
    if (StopRain && WeatherSoundPlayer) {
        WeatherSoundPlayer->clip = Thunder;
        WeatherSoundPlayer->PlayOneShot(Thunder);
        WeatherSoundPlayer->loop = true;
    }
    co_await engine::WaitForSeconds(kFlashHoldSeconds);
    // A zero duration would divide by zero: the flash then ends at once.
    if (transitionDuration > 0) {
        float elapsed = 0;
        while (elapsed < transitionDuration) {
            elapsed += engine::Time::deltaTime();
            // The clamp catches the last frame's overshoot. With a duration of 0.5 and frames of
            // 0.2 s, t goes 0.4, 0.8 and then 1.2, cut to 1, so the fade ends exactly on
            // minExposure.
            const float t = std::clamp(elapsed / transitionDuration, 0.f, 1.f);
            // Linear blend: with targetExposure 5 and minExposure 1, t = 0.5 gives 5 + 0.5 * (1 -
            // 5) = 3. The skybox is tested again because it may have gone while the routine was
            // suspended.
            if (RainSkybox) RainSkybox->SetFloat("_Exposure", targetExposure + t * (minExposure - targetExposure));
            co_await engine::NextFrame();
        }
    }
    // Needed when the fade was skipped for a zero duration; after a full fade it repeats the value
    // already set.
    if (RainSkybox) RainSkybox->SetFloat("_Exposure", minExposure);
}

}  // namespace game
