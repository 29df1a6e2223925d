#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace app {

// Scene hierarchy paths ("HUD/Panels/CarControle"): names from a root of the active scene
// (or of the objects kept across loads) down, inactive objects included. Among siblings of
// the same name the first one counts.
namespace ObjectPaths {

std::vector<engine::GameObject*> Roots(const engine::Engine& engine);
engine::GameObject* Find(const engine::Engine& engine, std::string_view path);
// The same among roots already listed: listing them walks every object, so callers looking
// up many paths in one frame list them once.
engine::GameObject* Find(const std::vector<engine::GameObject*>& roots, std::string_view path);
std::string PathOf(const engine::GameObject& object);
// Every object's path, depth first.
std::vector<std::string> All(const engine::Engine& engine);
// The existing path nearest to `path`; empty when the scene holds nothing.
std::string ClosestTo(const engine::Engine& engine, std::string_view path);

}  // namespace ObjectPaths
}  // namespace app
