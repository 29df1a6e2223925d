#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace game {

// The one place that names the saved entries. Everything is class-wide and reads or writes
// the engine's settings store directly, with nothing cached: a value written in one scene is
// what the next scene reads. An absent key (or one holding another type) reads as the
// default. Only the character entries are flushed at once; the store saves everything else
// on its own schedule.
class PrefsManager : public engine::Behaviour {
public:
    // ---- selection and navigation between scenes ----
    static constexpr std::string_view SELECTED_CHARACTER = "SelectedCharacter";
    static constexpr std::string_view CHARACTER_PREFIX = "Character_";
    static constexpr std::string_view SELECTED_PLAYER = "SELECTEDPlayer";
    static constexpr std::string_view PLAYER_PREFIX = "player";
    static constexpr std::string_view UNLOCK_LAST_JEEP = "UnlockLastjeep";
    static constexpr std::string_view GAME_MODE = "GameMode";
    static constexpr std::string_view SELECT_MODE = "selectMode";
    static constexpr std::string_view CURRENT_LEVEL = "CURRENT_LEVEL";
    static constexpr std::string_view COME_SPLASH = "ComeSplash";
    static constexpr std::string_view SELECTION_VALUE = "slectionValue";
    static constexpr std::string_view COME_FOR_GAMEPLAY = "ComeForGamePlay";
    static constexpr std::string_view COME_FOR_MODE_SELECTION = "ComeForModeSelection";
    // ---- economy, level and mission progress ----
    static constexpr std::string_view COINS = "COINSEARNED";
    static constexpr std::string_view UNLOCKED_LEVEL = "UNLOCKED_LEVEL";
    static constexpr std::string_view UNLOCK_LEVEL_SNOW = "UNLOCKLEVELSNOW";
    static constexpr std::string_view UNLOCK_LEVEL_DESERT = "UNLOCKLEVELDESERT";
    static constexpr std::string_view CURRENT_MEGA_RAMP_MISSION = "CurrentMegaRampMission";
    static constexpr std::string_view CURRENT_CHECK_POINT_MISSION = "CurrentCheckPointMission";
    // ---- vehicle state, settings and ads ----
    static constexpr std::string_view FUEL_SUFFIX = "FuelCapacity";
    static constexpr std::string_view CAR_MOBILE = "CarMobile";
    static constexpr std::string_view NOS_COUNTER = "NosCounter";
    static constexpr std::string_view SOUNDS = "sounds";
    static constexpr std::string_view QUALITY = "Quality";
    static constexpr std::string_view CONTROLS = "Controls";
    static constexpr std::string_view LOAD_INT = "LoadInt";
    static constexpr std::string_view PROFILE = "Profile";

    // Readers take only "free" as open world; "Free" (the default and the main menu's
    // free-mode button) is not.
    static constexpr std::string_view DEFAULT_GAME_MODE = "Free";
    static constexpr float DEFAULT_FUEL = 100.f;

    static std::string CharacterKey(int characterID);
    static std::string PlayerKey(int playerNumber);
    static std::string FuelKey(std::string_view Name);

    static std::int32_t GetSelectedCharacter();
    static void SetSelectedCharacter(std::int32_t characterID);
    static std::int32_t GetCharacter(int characterID);
    static void SetCharacter(int characterID, std::int32_t value);
    static std::int32_t GetSelectedPlayerValue();
    static void SetSelectedPlayerValue(std::int32_t value);
    static std::int32_t GetPlayerState(int playerNumber);
    // Also records playerNumber as the most recently unlocked vehicle.
    static void SetPlayerState(int playerNumber, std::int32_t PlayerVal);
    static std::int32_t GetLastJeepUnlock();
    static void SetLastJeepUnlock(std::int32_t value);
    static std::string GetGameMode();
    static void SetGameMode(std::string_view value);
    static std::int32_t GetLevelMode();
    static void SetLevelMode(std::int32_t value);
    static std::int32_t GetCurrentLevel();
    static void SetCurrentLevel(std::int32_t value);
    static std::int32_t GetComeFromSplash();
    static void SetComeFromSplash(std::int32_t value);
    static float GetMoveFromChracterSlection();
    static void SetMoveFromChracterSlection(float value);
    static float GetComeForGamePlay();
    static void SetComeForGamePlay(float value);
    static std::int32_t GetComeForModeSelection();
    static void SetComeForModeSelection(std::int32_t value);

    static std::int32_t GetCoinsValue();
    static void SetCoinsValue(std::int32_t coinsValue);
    static std::int32_t GetLevelLocking();
    static void SetLevelLocking(std::int32_t value);
    static std::int32_t GetSnowLevelLocking();
    static void SetSnowLevelLocking(std::int32_t value);
    static std::int32_t GetDesertLevelLocking();
    static void SetDesertLevelLocking(std::int32_t value);
    static std::int32_t GetCurrentMegaRampMission();
    static void SetCurrentMegaRampMission(std::int32_t value);
    static std::int32_t GetCurrentCheckPointMission();
    static void SetCurrentCheckPointMission(std::int32_t value);

    // Fuel under a vehicle's name, and (under its CarNames name) its health.
    static float GetFuel(std::string_view Name);
    static void SetFuel(std::string_view Name, float value);
    static std::int32_t GetMobileCar();
    static void SetMobileCar(std::int32_t value);
    static std::int32_t GetNosCounter();
    static void SetNosCounter(std::int32_t value);
    static float GetSound();
    static void SetSound(float value);
    static std::int32_t GetGameQuality();
    static void SetGameQuality(std::int32_t value);
    static std::int32_t GetControlls();
    static void SetControlls(std::int32_t value);
    // 5 while the interstitial requested at start-up has not been shown yet.
    static std::int32_t GetInterInt();
    static void SetInterInt(std::int32_t value);
    static std::int32_t GetProfile();
    static void SetProfile(std::int32_t Value);
};

}  // namespace game
