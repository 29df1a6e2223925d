/*
 * Gives typed access to entries in the engine's settings store, with each getter and setter pair
 * sharing one key. Character, player and fuel entries build their key at run time from an id or
 * name, and both sides of a pair use the same key function so that they meet at the same entry.
 * Setters store what they are given without a range check, so limits are up to the caller.
 * SetPlayerState is the one setter that writes a second entry.
 */
#include "game/progress/PrefsManager.h"

#include "engine/store/PlayerPrefs.h"

namespace game {

namespace Prefs = engine::PlayerPrefs;

namespace {
// Copies both views into a new string, so they need to stay valid only during the call; that is
// why the key functions can pass a temporary from std::to_string.
std::string Join(std::string_view head, std::string_view tail) {
    std::string key;
    key.reserve(head.size() + tail.size());
    key.append(head).append(tail);
    return key;
}
}  // namespace

// Id 3 gives "Character_3". Changing the prefix would leave values already saved under the old
// keys unread.
std::string PrefsManager::CharacterKey(int characterID) {
    return Join(CHARACTER_PREFIX, std::to_string(characterID));
}
// There is no separator here: number 3 gives "player3".
std::string PrefsManager::PlayerKey(int playerNumber) {
    return Join(PLAYER_PREFIX, std::to_string(playerNumber));
}
// The name comes first, so "Jeep" gives "JeepFuelCapacity". Two vehicles with the same name share
// one entry, and a renamed one starts again from the default.
std::string PrefsManager::FuelKey(std::string_view Name) {
    return Join(Name, FUEL_SUFFIX);
}

std::int32_t PrefsManager::GetSelectedCharacter() {
    return Prefs::GetInt(SELECTED_CHARACTER, 0);
}
// The character choice is flushed at once: it is made just before a scene change and must
// survive the player closing the game on the next screen.
void PrefsManager::SetSelectedCharacter(std::int32_t characterID) {
    Prefs::SetInt(SELECTED_CHARACTER, characterID);
    Prefs::Save();
}
// A character that was never recorded reads as 0, the same as one stored with 0.
std::int32_t PrefsManager::GetCharacter(int characterID) {
    return Prefs::GetInt(CharacterKey(characterID), 0);
}
// A purchase (coins or a watched video) must not be lost.
void PrefsManager::SetCharacter(int characterID, std::int32_t value) {
    Prefs::SetInt(CharacterKey(characterID), value);
    Prefs::Save();
}
std::int32_t PrefsManager::GetSelectedPlayerValue() {
    return Prefs::GetInt(SELECTED_PLAYER, 0);
}
void PrefsManager::SetSelectedPlayerValue(std::int32_t value) {
    Prefs::SetInt(SELECTED_PLAYER, value);
}
std::int32_t PrefsManager::GetPlayerState(int playerNumber) {
    return Prefs::GetInt(PlayerKey(playerNumber), 0);
}
void PrefsManager::SetPlayerState(int playerNumber, std::int32_t PlayerVal) {
    Prefs::SetInt(PlayerKey(playerNumber), PlayerVal);
    // Runs whatever PlayerVal is, so the latest call wins: setting states for 2 and then 5 leaves
    // 5 as the last unlock.
    SetLastJeepUnlock(playerNumber);
}
std::int32_t PrefsManager::GetLastJeepUnlock() {
    return Prefs::GetInt(UNLOCK_LAST_JEEP, 0);
}
void PrefsManager::SetLastJeepUnlock(std::int32_t value) {
    Prefs::SetInt(UNLOCK_LAST_JEEP, value);
}
// Returns the stored text unchanged, and letter case matters to whoever compares it.
std::string PrefsManager::GetGameMode() {
    return Prefs::GetString(GAME_MODE, DEFAULT_GAME_MODE);
}
void PrefsManager::SetGameMode(std::string_view value) {
    Prefs::SetString(GAME_MODE, value);
}
// Starts from 1, unlike the level and selection entries around it, which start from 0.
std::int32_t PrefsManager::GetLevelMode() {
    return Prefs::GetInt(SELECT_MODE, 1);
}
void PrefsManager::SetLevelMode(std::int32_t value) {
    Prefs::SetInt(SELECT_MODE, value);
}
std::int32_t PrefsManager::GetCurrentLevel() {
    return Prefs::GetInt(CURRENT_LEVEL, 0);
}
void PrefsManager::SetCurrentLevel(std::int32_t value) {
    Prefs::SetInt(CURRENT_LEVEL, value);
}
std::int32_t PrefsManager::GetComeFromSplash() {
    return Prefs::GetInt(COME_SPLASH, 0);
}
void PrefsManager::SetComeFromSplash(std::int32_t value) {
    Prefs::SetInt(COME_SPLASH, value);
}
// This entry and the next are floats. Getter and setter must change type together, because an
// entry of another type reads as the default.
float PrefsManager::GetMoveFromChracterSlection() {
    return Prefs::GetFloat(SELECTION_VALUE, 0.f);
}
void PrefsManager::SetMoveFromChracterSlection(float value) {
    Prefs::SetFloat(SELECTION_VALUE, value);
}
float PrefsManager::GetComeForGamePlay() {
    return Prefs::GetFloat(COME_FOR_GAMEPLAY, 0.f);
}
void PrefsManager::SetComeForGamePlay(float value) {
    Prefs::SetFloat(COME_FOR_GAMEPLAY, value);
}
std::int32_t PrefsManager::GetComeForModeSelection() {
    return Prefs::GetInt(COME_FOR_MODE_SELECTION, 0);
}
void PrefsManager::SetComeForModeSelection(std::int32_t value) {
    Prefs::SetInt(COME_FOR_MODE_SELECTION, value);
}

std::int32_t PrefsManager::GetCoinsValue() {
    return Prefs::GetInt(COINS, 0);
}
// Takes the new balance, not a difference: to add 50 to 200, the caller reads 200 and writes 250.
void PrefsManager::SetCoinsValue(std::int32_t coinsValue) {
    Prefs::SetInt(COINS, coinsValue);
}
// Each of the three level tracks has its own key and reads 1 on a fresh store, so progress in one
// leaves the others unchanged.
std::int32_t PrefsManager::GetLevelLocking() {
    return Prefs::GetInt(UNLOCKED_LEVEL, 1);
}
void PrefsManager::SetLevelLocking(std::int32_t value) {
    Prefs::SetInt(UNLOCKED_LEVEL, value);
}
std::int32_t PrefsManager::GetSnowLevelLocking() {
    return Prefs::GetInt(UNLOCK_LEVEL_SNOW, 1);
}
void PrefsManager::SetSnowLevelLocking(std::int32_t value) {
    Prefs::SetInt(UNLOCK_LEVEL_SNOW, value);
}
std::int32_t PrefsManager::GetDesertLevelLocking() {
    return Prefs::GetInt(UNLOCK_LEVEL_DESERT, 1);
}
void PrefsManager::SetDesertLevelLocking(std::int32_t value) {
    Prefs::SetInt(UNLOCK_LEVEL_DESERT, value);
}
// The two mission entries start from 0, not from 1 like the level tracks above.
std::int32_t PrefsManager::GetCurrentMegaRampMission() {
    return Prefs::GetInt(CURRENT_MEGA_RAMP_MISSION, 0);
}
void PrefsManager::SetCurrentMegaRampMission(std::int32_t value) {
    Prefs::SetInt(CURRENT_MEGA_RAMP_MISSION, value);
}
std::int32_t PrefsManager::GetCurrentCheckPointMission() {
    return Prefs::GetInt(CURRENT_CHECK_POINT_MISSION, 0);
}
void PrefsManager::SetCurrentCheckPointMission(std::int32_t value) {
    Prefs::SetInt(CURRENT_CHECK_POINT_MISSION, value);
}

float PrefsManager::GetFuel(std::string_view Name) {
    // A name with nothing saved reads as 100, so a new vehicle needs no set-up write.
    return Prefs::GetFloat(FuelKey(Name), DEFAULT_FUEL);
}
void PrefsManager::SetFuel(std::string_view Name, float value) {
    Prefs::SetFloat(FuelKey(Name), value);
}
std::int32_t PrefsManager::GetMobileCar() {
    return Prefs::GetInt(CAR_MOBILE, 1);
}
void PrefsManager::SetMobileCar(std::int32_t value) {
    Prefs::SetInt(CAR_MOBILE, value);
}
std::int32_t PrefsManager::GetNosCounter() {
    // A fresh store gives 2, and a stored 0 stays 0, so the default does not refill a used-up
    // counter.
    return Prefs::GetInt(NOS_COUNTER, 2);
}
void PrefsManager::SetNosCounter(std::int32_t value) {
    Prefs::SetInt(NOS_COUNTER, value);
}
float PrefsManager::GetSound() {
    return Prefs::GetFloat(SOUNDS, 1.f);
}
void PrefsManager::SetSound(float value) {
    Prefs::SetFloat(SOUNDS, value);
}
std::int32_t PrefsManager::GetGameQuality() {
    return Prefs::GetInt(QUALITY, 2);
}
void PrefsManager::SetGameQuality(std::int32_t value) {
    Prefs::SetInt(QUALITY, value);
}
std::int32_t PrefsManager::GetControlls() {
    return Prefs::GetInt(CONTROLS, 0);
}
void PrefsManager::SetControlls(std::int32_t value) {
    Prefs::SetInt(CONTROLS, value);
}
// The default of 1 differs from the pending value 5, so a fresh store does not report a waiting
// interstitial.
std::int32_t PrefsManager::GetInterInt() {
    return Prefs::GetInt(LOAD_INT, 1);
}
void PrefsManager::SetInterInt(std::int32_t value) {
    Prefs::SetInt(LOAD_INT, value);
}
// Profile::SaveName writes 1 here; a store without the entry reads as 0.
std::int32_t PrefsManager::GetProfile() {
    return Prefs::GetInt(PROFILE, 0);
}
void PrefsManager::SetProfile(std::int32_t Value) {
    Prefs::SetInt(PROFILE, Value);
}

}  // namespace game
