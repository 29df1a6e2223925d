/*
 * Describes the running scene as JSON for the page and works out what changed since the previous
 * message. Message gathers shapes, camera and UI afresh on each call, compares them with the
 * copies kept from the call before, and then replaces those copies. Shapes are compared one by one
 * by id, while camera and UI are compared as whole dumped texts. Full and Delta share these
 * copies, so each message is relative to the last one built, whichever of the two built it.
 */
#include "app/ViewState.h"

#include <cmath>
#include <cstdio>

#include "app/ObjectPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

using nlohmann::json;

// Millimetres and thousandths are finer than any pixel of the page; rounding keeps still
// objects from re-sending float noise.
double Round(double v) { return std::round(v * 1000.0) / 1000.0; }

// Rounding decides what counts as movement: 2.0001 and 2.0004 both give 2.0 and compare equal,
// while 2.0006 gives 2.001 and is sent.
json Vec(const engine::Vector3& v) { return json::array({Round(v.x), Round(v.y), Round(v.z)}); }

json Quat(const engine::Quaternion& q) {
    return json::array({Round(q.x), Round(q.y), Round(q.z), Round(q.w)});
}

// Index and generation together form the key, such as "12.3", under which a shape is added, moved
// and removed. It must stay the same from frame to frame, or the shape would be removed and added
// again.
std::string IdOf(const engine::Object& object) {
    char id[32];
    std::snprintf(id, sizeof id, "%u.%u", object.id().index, object.id().generation);
    return id;
}

// Holds what makes a shape be sent whole again when it changes. Flags count as well as dimensions:
// switching isTrigger or gaining a rigidbody puts the shape back into "add".
json Form(const engine::Collider& collider) {
    const engine::GameObject& go = *collider.gameObject();
    json form = {{"name", go.name()},
                 {"tag", go.tag()},
                 {"layer", engine::LayerMask::LayerToName(go.layer())},
                 {"trigger", collider.isTrigger()},
                 {"body", collider.attachedRigidbody() != nullptr}};
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) {
        form["kind"] = "box";
        form["center"] = Vec(box->center());
        form["size"] = Vec(box->size());
    } else if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider)) {
        form["kind"] = "sphere";
        form["center"] = Vec(sphere->center());
        form["radius"] = Round(sphere->radius());
    } else if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&collider)) {
        form["kind"] = "capsule";
        form["center"] = Vec(capsule->center());
        form["radius"] = Round(capsule->radius());
        form["height"] = Round(capsule->height());
        form["direction"] = capsule->direction();
    } else {
        // Meshes and anything else: the world box around the shape, posed at the origin.
        const engine::Bounds b = collider.bounds();
        // The world box is part of the form, so a mesh that moves changes its form and goes out
        // under "add", not "move".
        form["kind"] = "bounds";
        form["center"] = Vec(b.center);
        form["size"] = Vec(b.size());
    }
    return form;
}

// Scale belongs to the pose, so resizing an object through its transform is sent as a move and
// leaves the form alone.
json Pose(const engine::Transform& t) {
    return {{"p", Vec(t.position())}, {"r", Quat(t.rotation())}, {"s", Vec(t.lossyScale())}};
}

// The object's name is used only when no Text is found; a Text that is found but empty gives an
// empty label.
std::string Label(engine::GameObject& go) {
    if (auto* text = go.GetComponentInChildren<engine::Text>()) return text->text;
    return go.name();
}

// Walks the tree depth first, appending to one flat list. An inactive object, or one about to be
// destroyed, hides its whole subtree.
void CollectWidgets(engine::Transform* t, json& widgets) {
    engine::GameObject* go = t->gameObject();
    if (!go->activeInHierarchy() || go->destroyPending()) return;
    bool button = false;
    for (engine::Component* c : go->GetComponents<engine::Component>()) {
        // A disabled Button is passed over here without setting the flag, so the search goes on
        // into its children and their texts are listed as plain widgets.
        if (!c->enabled()) continue;
        // The order of these tests picks the kind: a component that is both a drag and a pointer
        // handler becomes a stick. A Button that cannot be operated is still listed, with
        // "enabled" false.
        if (auto* b = dynamic_cast<engine::Button*>(c)) {
            widgets.push_back({{"path", ObjectPaths::PathOf(*go)},
                               {"kind", "button"},
                               {"label", Label(*go)},
                               {"enabled", b->IsOperable()}});
            button = true;
        } else if (dynamic_cast<engine::DragHandler*>(c)) {
            widgets.push_back({{"path", ObjectPaths::PathOf(*go)},
                               {"kind", "stick"},
                               {"label", go->name()},
                               {"enabled", true}});
            button = true;
        } else if (dynamic_cast<engine::PointerHandler*>(c)) {
            widgets.push_back({{"path", ObjectPaths::PathOf(*go)},
                               {"kind", "hold"},
                               {"label", Label(*go)},
                               {"enabled", true}});
            button = true;
        } else if (auto* text = dynamic_cast<engine::Text*>(c)) {
            if (!text->text.empty())
                widgets.push_back({{"path", ObjectPaths::PathOf(*go)},
                                   {"kind", "text"},
                                   {"label", text->text}});
        } else if (auto* image = dynamic_cast<engine::Image*>(c)) {
            if (image->type == engine::ImageType::Filled)
                widgets.push_back({{"path", ObjectPaths::PathOf(*go)},
                                   {"kind", "fill"},
                                   {"label", go->name()},
                                   {"fill", Round(image->fillAmount())}});
        }
    }
    // A button's own label is shown on it, not again beside it.
    if (button) return;
    // Reached only when no button, stick or hold was found on this object; each of those three
    // sets the flag and ends the descent.
    for (int i = 0; i < t->childCount(); ++i) CollectWidgets(t->GetChild(i), widgets);
}

}  // namespace

json CollectUi(engine::Engine& engine) {
    json groups = json::array();
    for (engine::Canvas* canvas : engine.FindObjectsOfType<engine::Canvas>()) {
        if (!canvas->enabled()) continue;
        engine::Transform* root = canvas->transform();
        // A canvas inside another is laid out with the outer one.
        bool nested = false;
        // Looks at every ancestor, not just the parent, and does not ask whether the outer canvas
        // is enabled.
        for (engine::Transform* p = root->parent(); p && !nested; p = p->parent())
            nested = p->gameObject()->GetComponent<engine::Canvas>() != nullptr;
        if (nested) continue;
        // Groups without widgets are left out, so a hidden panel disappears from the list instead
        // of staying as an empty entry.
        auto addGroup = [&groups](engine::Transform* t) {
            json widgets = json::array();
            CollectWidgets(t, widgets);
            if (!widgets.empty())
                groups.push_back({{"path", ObjectPaths::PathOf(*t->gameObject())},
                                  {"name", t->gameObject()->name()},
                                  {"widgets", std::move(widgets)}});
        };
        // Two levels down are the panels (HUD/Panels/CarControle, HUD/Screens/Pause); a
        // child with no children of its own is a widget of the canvas itself.
        for (int i = 0; i < root->childCount(); ++i) {
            engine::Transform* child = root->GetChild(i);
            if (!child->gameObject()->activeInHierarchy()) continue;
            // A Button with a label has children but is itself the widget, and a nested canvas is
            // kept together as one group, so neither is split up.
            bool container = child->childCount() > 0 &&
                             !child->gameObject()->GetComponent<engine::Button>() &&
                             !child->gameObject()->GetComponent<engine::Canvas>();
            if (!container) {
                addGroup(child);
                continue;
            }
            // Each grandchild becomes a group of its own. The container's own components are not
            // examined, so an image placed on it is not reported.
            for (int j = 0; j < child->childCount(); ++j) addGroup(child->GetChild(j));
        }
    }
    return groups;
}

json CollectCamera(engine::Engine& engine) {
    // The view that fills the screen: the deepest perspective camera (a cut-scene's camera
    // draws over the player's), the main camera among equals, else the one enabled last.
    // Orthographic cameras are the minimap's overlay.
    engine::Camera* chosen = nullptr;
    // True when a should replace b. The null test comes first because the others read b; the final
    // true lets the later camera win a full tie.
    auto better = [](engine::Camera* a, engine::Camera* b) {
        if (!b) return true;
        if (a->depth != b->depth) return a->depth > b->depth;
        if (a->CompareTag("MainCamera") != b->CompareTag("MainCamera"))
            return a->CompareTag("MainCamera");
        return true;
    };
    for (engine::Camera* camera : engine.FindObjectsOfType<engine::Camera>())
        if (camera->enabled() && !camera->orthographic && better(camera, chosen)) chosen = camera;
    // Becomes JSON null, so when the last camera goes the next message carries "camera": null
    // once.
    if (!chosen) return nullptr;
    const engine::Transform& t = *chosen->transform();
    return {{"p", Vec(t.position())},
            {"r", Quat(t.rotation())},
            {"fov", Round(chosen->fieldOfView)},
            {"near", Round(chosen->nearClipPlane)},
            {"far", Round(chosen->farClipPlane)},
            {"name", chosen->gameObject()->name()}};
}

ViewState::Shapes ViewState::CollectShapes(engine::Engine& engine) const {
    Shapes shapes;
    for (engine::Collider* collider : engine.FindObjectsOfType<engine::Collider>()) {
        if (!collider->enabled() || collider->gameObject()->destroyPending()) continue;
        Shape shape{Form(*collider), Pose(*collider->transform())};
        // The box is already in world space; keeping the object's own pose would apply its
        // position, rotation and scale a second time.
        if (shape.form["kind"] == "bounds")
            shape.pose = {{"p", Vec({})}, {"r", Quat(engine::Quaternion::identity())},
                          {"s", Vec({1, 1, 1})}};
        shapes.emplace(IdOf(*collider), std::move(shape));
    }
    // A parked car's wheels are switched off but still on the car.
    for (engine::WheelCollider* wheel : engine.FindObjectsOfType<engine::WheelCollider>()) {
        engine::Vector3 position;
        engine::Quaternion rotation;
        wheel->GetWorldPose(position, rotation);
        json form = {{"kind", "wheel"},
                     {"name", wheel->gameObject()->name()},
                     {"radius", Round(wheel->radius)}};
        json pose = {{"p", Vec(position)}, {"r", Quat(rotation)}, {"s", Vec({1, 1, 1})}};
        // emplace keeps an entry that already exists, so a wheel stored by the loop above would
        // keep that earlier record.
        shapes.emplace(IdOf(*wheel), Shape{std::move(form), std::move(pose)});
    }
    return shapes;
}

json ViewState::Message(engine::Engine& engine, const ViewStatus& status, bool full) {
    json message = {{"type", full ? "full" : "delta"}};
    Shapes now = CollectShapes(engine);
    json added = json::object(), moved = json::object(), removed = json::array();
    for (auto& [id, shape] : now) {
        auto before = shapes_.find(id);
        // Covers new shapes and changed forms alike, and sends form and pose together. The record
        // is a copy because now has to stay intact as the next baseline.
        if (full || before == shapes_.end() || before->second.form != shape.form) {
            json record = shape.form;
            record["pose"] = shape.pose;
            added[id] = std::move(record);
        } else if (before->second.pose != shape.pose) {
            moved[id] = shape.pose;
        }
    }
    if (!full)
        for (const auto& [id, shape] : shapes_)
            if (!now.count(id)) removed.push_back(id);
    // Must follow both loops, which still need the old shapes to find what moved and what is gone.
    shapes_ = std::move(now);
    if (!added.empty() || full) message["add"] = std::move(added);
    if (!moved.empty()) message["move"] = std::move(moved);
    if (!removed.empty()) message["remove"] = std::move(removed);

    json camera = CollectCamera(engine);
    // Dumped before the value is moved into the message. Object keys are kept sorted, so equal
    // content always gives equal text.
    std::string cameraText = camera.dump();
    if (full || cameraText != camera_) message["camera"] = std::move(camera);
    camera_ = std::move(cameraText);

    json ui = CollectUi(engine);
    std::string uiText = ui.dump();
    // The UI goes out whole: a single changed label or fill amount sends every group again.
    if (full || uiText != ui_) message["ui"] = std::move(ui);
    ui_ = std::move(uiText);

    message["status"] = {{"t", Round(status.simulated)},
                         {"frame", status.frame},
                         {"scene", status.scene},
                         {"mode", status.mode ? json(*status.mode) : json(nullptr)},
                         {"timeScale", Round(status.timeScale)},
                         {"speed", Round(status.speed)},
                         {"paused", status.paused},
                         {"scenario", status.scenarioRunning},
                         {"frameMsP50", Round(status.frameMsP50)},
                         {"frameMsMax", Round(status.frameMsMax)}};
    // The key is present only when true; its absence means the same scene as in the message
    // before.
    if (full || status.scene != scene_) message["sceneChanged"] = true;
    scene_ = status.scene;
    return message;
}

// Also resets the baseline, so a following Delta lists only what changed after this call.
json ViewState::Full(engine::Engine& engine, const ViewStatus& status) {
    return Message(engine, status, true);
}

// On a fresh ViewState nothing is stored yet, so the first delta adds every shape and includes
// camera and UI, though its type is still "delta".
json ViewState::Delta(engine::Engine& engine, const ViewStatus& status) {
    return Message(engine, status, false);
}

}  // namespace app
