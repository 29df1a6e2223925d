/*
 * Turns the embedded menu JSON into a MenuData once and hands out that one copy for the rest of
 * the run. A missing or malformed file is logged and replaced by defaults, so callers get a usable
 * object either way.
 */
#include "content/menus/MenuData.h"

#include <nlohmann/json.hpp>

#include "content/EmbeddedFiles.h"
#include "engine/log/Log.h"

namespace content {

// Fields read with `at` are required: one missing key or wrong type throws, and the caller gets
// nullopt instead of half-filled data.
std::optional<MenuData> ParseMenuData(std::string_view text) {
    try {
        const auto j = nlohmann::json::parse(text);
        MenuData data;
        data.loaderMinimumSeconds = j.value("loaderMinimumSeconds", data.loaderMinimumSeconds);
        data.moreGamesUrl = j.at("store").at("moreGames").get<std::string>();
        data.storeDetailsUrl = j.at("store").at("details").get<std::string>();
        const auto& garage = j.at("garage");
        data.statNames = garage.at("statNames").get<std::vector<std::string>>();
        for (const auto& [name, v] : garage.at("vehicles").items())
            data.vehicles[name] = {v.at("price").get<int>(), v.at("stats").get<std::vector<int>>()};
        // The store section may be absent, but once present it needs its slots.
        if (auto store = j.find("rewardStore"); store != j.end())
            for (const auto& slot : store->at("slots"))
                data.storeSlots.push_back({slot.at("videos").get<int>(), slot.at("reward").get<int>()});
        return data;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("menu data: ") + e.what());
        return std::nullopt;
    }
}

const MenuData& Menu() {
    static const MenuData data = [] {
        if (auto text = EmbeddedFile(kMenuDataFile))
            if (auto parsed = ParseMenuData(*text)) return *parsed;
        engine::Log::Error(std::string("menu data: ") + kMenuDataFile + " unusable; menu defaults used");
        return MenuData{};
    }();
    return data;
}

}  // namespace content
