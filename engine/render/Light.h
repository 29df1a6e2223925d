/*
 * Holds a light's settings as plain public fields with no logic of its own; a new one is a white
 * point light without shadows.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightType { Spot, Directional, Point, Area };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
public:
    LightType type = LightType::Point;
    float intensity = 1;
    Color color = Color::white();
    float range = 10;
    float spotAngle = 30;
    float bounceIntensity = 1;
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1;
};

}  // namespace engine
