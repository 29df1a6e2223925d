/*
 * Translates between slash-separated names and objects of the live scene, passing over objects
 * that are about to be destroyed. Roots gives the starting points, Find walks down from them and
 * PathOf walks up; All lists the existing paths so that ClosestTo can suggest one for a mistyped
 * path. Nothing is cached, so an answer holds for the hierarchy at the time of the call.
 */
#include "app/ObjectPaths.h"

#include "app/TextUtil.h"
#include "engine/core/Engine.h"

namespace app::ObjectPaths {

// Roots of the active scene come first, so they win over a persistent object of the same name.
std::vector<engine::GameObject*> Roots(const engine::Engine& engine) {
    std::vector<engine::GameObject*> roots;
    for (int scene : {engine.activeScene().handle, engine::Engine::kPersistentScene})
        for (engine::GameObject* go : engine.RootObjects(scene))
            if (!go->destroyPending()) roots.push_back(go);
    return roots;
}

engine::GameObject* Find(const engine::Engine& engine, std::string_view path) {
    return Find(Roots(engine), path);
}

engine::GameObject* Find(const std::vector<engine::GameObject*>& roots, std::string_view path) {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    // "HUD/Panels/Map" splits into the root name "HUD" and the rest "Panels/Map"; a bare "HUD"
    // leaves the rest empty and yields the root itself.
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (engine::GameObject* root : roots) {
        if (root->name() != first) continue;
        engine::Transform* current = root->transform();
        std::string_view remaining = rest;
        while (current && !remaining.empty()) {
            auto cut = remaining.find('/');
            std::string_view part = remaining.substr(0, cut);
            remaining =
                cut == std::string_view::npos ? std::string_view{} : remaining.substr(cut + 1);
            engine::Transform* next = nullptr;
            for (int i = 0; i < current->childCount() && !next; ++i) {
                engine::Transform* child = current->GetChild(i);
                if (child->gameObject()->name() == part && !child->gameObject()->destroyPending())
                    next = child;
            }
            current = next;
        }
        // When the rest is not found under this root, the search goes on with the next root of the
        // same name.
        if (current) return current->gameObject();
    }
    return nullptr;
}

std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name();
    for (engine::Transform* t = object.transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

namespace {
void Collect(engine::Transform* t, const std::string& prefix, std::vector<std::string>& out) {
    std::string path =
        prefix.empty() ? t->gameObject()->name() : prefix + "/" + t->gameObject()->name();
    out.push_back(path);
    for (int i = 0; i < t->childCount(); ++i)
        if (!t->GetChild(i)->gameObject()->destroyPending()) Collect(t->GetChild(i), path, out);
}
}  // namespace

std::vector<std::string> All(const engine::Engine& engine) {
    std::vector<std::string> out;
    for (engine::GameObject* root : Roots(engine)) Collect(root->transform(), "", out);
    return out;
}

std::string ClosestTo(const engine::Engine& engine, std::string_view path) {
    // The listed paths have no leading slash, so one here would count as a difference.
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    return Closest(path, All(engine));
}

}  // namespace app::ObjectPaths
