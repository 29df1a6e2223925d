#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

// A visible UI element: its tint, and whether pointer input can land on it.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
};

}  // namespace engine
