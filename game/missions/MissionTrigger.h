/*
 * Declares the mission portal and the banner looks it chooses from. Scene references and one look
 * per mission kind are public, while the private values carry the banner's animation from frame to
 * frame. Awake uses the looks once, and Update then recomputes the private values while the player
 * is in range.
 */
#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shared/MissionType.h"

namespace game {

// The banner look of one kind of mission.
struct bannerdata {
    std::string BannerName;
    // Sprite names.
    std::string icone;
    std::string BgSprite;
    // Colours both ends of the line, the start point image and the portal's particles.
    engine::Color triggerColor = engine::Color::white();
};

// A mission portal with its floating banner, which shrinks and sinks as the player nears.
class MissionTrigger : public engine::Behaviour {
public:
    // The edge values hold at the distance POrtalActiveRange and the zone values at the portal
    // itself, with a straight-line blend between them.
    static constexpr float kEdgeHeight = 3.9374f;
    static constexpr float kZoneHeight = 0.15f;
    static constexpr float kEdgeScale = 0.6f;
    static constexpr float kZoneScale = 0.2f;

    MissionType Mission = MissionType::MegaRamp;
    engine::Ref<engine::GameObject> portal;
    // Zero or less switches the height and scale changes off.
    float POrtalActiveRange = 30;
    // Set by Update from the walking player or the current car, and kept when neither is
    // available.
    engine::Ref<engine::Transform> Player;
    engine::Ref<engine::RectTransform> CanvasTransform;
    engine::Ref<engine::Text> BannerNameText;
    engine::Ref<engine::Image> BannerImage;
    bannerdata RacingData;
    bannerdata demolishData;
    bannerdata ColorCubeData;
    bannerdata MegaRampData;
    bannerdata PoliceEscapeData;
    bannerdata CheckPointData;
    bannerdata GangstersKillData;
    engine::Ref<engine::Image> startPointImage;
    engine::Ref<engine::LineRenderer> LineRender_;
    engine::Ref<engine::Image> BannerBgImage;
    engine::Ref<engine::ParticleSystem> roundportal;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void ActivePortalAgain();

    float currentHeightValue() const { return currentHeight; }
    float currentScaleValue() const { return CurrentScale; }
    float targetHeightValue() const { return targetHeight; }
    float targetScaleValue() const { return targetScale; }

private:
    float currentHeight = 7;
    // Eases towards CanvasScale and starts at 0, so the banner grows in when the player first
    // comes into range.
    float CurrentScale = 0;
    float targetHeight = 7;
    float targetScale = 0;
    bool fromOpenworld = false;
    float distanceToPlayer = 0;
    float mappedDistance = 0;
    float canvasHeight = 0;
    float CanvasScale = 0;
    engine::Vector3 newPosition;
};

}  // namespace game
