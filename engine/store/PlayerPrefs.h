#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/store/SettingsStore.h"

namespace engine {

// The settings store of the current engine, as game code calls it.
namespace PlayerPrefs {
inline void SetInt(std::string_view key, std::int32_t v) { Engine::current().prefs().SetInt(key, v); }
inline std::int32_t GetInt(std::string_view key, std::int32_t def = 0) { return Engine::current().prefs().GetInt(key, def); }
inline void SetFloat(std::string_view key, float v) { Engine::current().prefs().SetFloat(key, v); }
inline float GetFloat(std::string_view key, float def = 0.f) { return Engine::current().prefs().GetFloat(key, def); }
inline void SetString(std::string_view key, std::string_view v) { Engine::current().prefs().SetString(key, v); }
inline std::string GetString(std::string_view key, std::string_view def = "") {
    return Engine::current().prefs().GetString(key, def);
}
inline bool HasKey(std::string_view key) { return Engine::current().prefs().HasKey(key); }
inline void DeleteKey(std::string_view key) { Engine::current().prefs().DeleteKey(key); }
inline void DeleteAll() { Engine::current().prefs().DeleteAll(); }
// Returns once the data is durable (or the save failed, which the store logs and counts), as
// the platform promises: a kill right after must not lose what the game asked to keep.
inline void Save() { Engine::current().prefs().Save(); }
}  // namespace PlayerPrefs

}  // namespace engine
