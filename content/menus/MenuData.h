#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace content {

// The menu's own data (content/menus/data/Menu.json): store addresses, the loading
// screen's minimum time, the reward store's slots, and the garage's prices and statistics by vehicle name. Which
// vehicles the garage holds, and in what order, is the gameplay scene's list.
struct MenuData {
    double loaderMinimumSeconds = 3.5;
    std::string moreGamesUrl;
    std::string storeDetailsUrl;
    std::vector<std::string> statNames;
    struct Vehicle {
        int price = 0;
        std::vector<int> stats;
    };
    std::map<std::string, Vehicle> vehicles;
    // The reward store's slots, numbered from 1 in this order.
    struct StoreSlot {
        int videos = 1;
        int reward = 0;
    };
    std::vector<StoreSlot> storeSlots;
};

inline constexpr const char* kMenuDataFile = "menus/data/Menu.json";

// The built-in data; defaults (the reason logged) when it cannot be read.
const MenuData& Menu();
std::optional<MenuData> ParseMenuData(std::string_view text);

}  // namespace content
