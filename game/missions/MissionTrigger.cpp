/*
 * Dresses a mission portal's banner and moves it with the player's distance. Awake picks the look
 * for the portal's mission kind, and Update follows the walking player or the current car to set
 * the banner's direction, height and size. Separately from that, the trigger callbacks hide the
 * portal while the player is inside and show it again afterwards.
 */
#include "game/missions/MissionTrigger.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/progress/GameConstant.h"

namespace game {
namespace {

bool IsPlayer(engine::Collider* other) {
    return other && other->gameObject() && other->gameObject()->CompareTag(GameConstant::Tag_Player);
}

}  // namespace

void MissionTrigger::Awake() {
    currentHeight = targetHeight = 7;
    const bannerdata* data = nullptr;
    switch (Mission) {
        case MissionType::MegaRamp: data = &MegaRampData; break;
        case MissionType::Demolish: data = &demolishData; break;
        case MissionType::ColorCube: data = &ColorCubeData; break;
        case MissionType::Racing: data = &RacingData; break;
        case MissionType::CheckPoint: data = &CheckPointData; break;
        case MissionType::PoliceEscape: data = &PoliceEscapeData; break;
        case MissionType::GangstersKill: data = &GangstersKillData; break;
    }
    // A kind without a case above leaves the banner as the scene set it up.
    if (!data) return;
    if (engine::Image* image = BannerImage) image->sprite = data->icone;
    if (engine::Text* text = BannerNameText) text->text = data->BannerName;
    if (engine::Image* bg = BannerBgImage) bg->sprite = data->BgSprite;
    if (engine::LineRenderer* line = LineRender_) {
        line->startColor = data->triggerColor;
        line->endColor = data->triggerColor;
    }
    if (engine::Image* start = startPointImage) start->color = data->triggerColor;
    if (engine::ParticleSystem* particles = roundportal) particles->main.startColor = data->triggerColor;
    if (Mission == MissionType::ColorCube)
        if (engine::Text* text = BannerNameText) text->color = engine::Color(0, 0, 0, 1);
}

void MissionTrigger::Update() {
    GameManager* manager = GameManager::Instance;
    LevelManager* level = LevelManager::Instance;
    // When neither source gives a transform, Player keeps its last value and the banner goes on
    // following that.
    if (manager && manager->TpsStatus == PlayerStatus::ThirdPerson) {
        if (level && level->TpsPlayer) Player = level->TpsPlayer->transform();
    } else if (manager && manager->CurrentCar) {
        Player = manager->CurrentCar->transform();
    }
    engine::Transform* player = Player;
    if (!player) return;
    engine::RectTransform* canvas = CanvasTransform;
    // The banner looks along the player's own forward direction instead of at the player, so it
    // stays square to the player's heading.
    if (canvas)
        canvas->transform()->LookAt(canvas->transform()->position() + player->forward());
    distanceToPlayer = (transform()->position() - player->position()).magnitude();
    // Out of range the height and scale stay as they were. The check on zero or less also protects
    // the division below.
    if (distanceToPlayer > POrtalActiveRange || POrtalActiveRange <= 0) return;
    mappedDistance = std::clamp(POrtalActiveRange - distanceToPlayer, 0.0f, POrtalActiveRange);
    // t runs from 0 at the edge to 1 at the portal. With range 30 and distance 15 it is 0.5,
    // giving a height of about 2.04 and a scale of 0.4.
    const float t = std::clamp(mappedDistance / POrtalActiveRange, 0.0f, 1.0f);
    canvasHeight = targetHeight = kEdgeHeight - (kEdgeHeight - kZoneHeight) * t;
    CanvasScale = targetScale = kEdgeScale - (kEdgeScale - kZoneScale) * t;
    currentHeight = canvasHeight;
    // The scale closes part of the gap per frame: 0.02 s gives a step of 0.2. The clamp keeps
    // frames longer than 0.1 s from overshooting.
    const float step = std::clamp(engine::Time::deltaTime() * 10.0f, 0.0f, 1.0f);
    CurrentScale += (CanvasScale - CurrentScale) * step;
    if (!canvas) return;
    // Below 1 the banner would sink into the portal; it keeps its last height instead.
    if (currentHeight > 1) canvas->anchoredPosition.y = currentHeight;
    newPosition = {canvas->anchoredPosition.x, canvas->anchoredPosition.y, 0};
    canvas->SetLocalScale({CurrentScale, CurrentScale, CurrentScale});
}

void MissionTrigger::OnTriggerEnter(engine::Collider* other) {
    if (IsPlayer(other) && portal) portal->SetActive(false);
}

void MissionTrigger::OnTriggerExit(engine::Collider* other) {
    if (IsPlayer(other)) ActivePortalAgain();
}

void MissionTrigger::ActivePortalAgain() {
    if (portal) portal->SetActive(true);
    fromOpenworld = false;
}

}  // namespace game
