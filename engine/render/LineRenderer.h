#pragma once
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

// A polyline with a colour and width gradient from its first point to its last.
class LineRenderer : public Renderer {
public:
    Color startColor = Color::white();
    Color endColor = Color::white();
    float startWidth = 1;
    float endWidth = 1;
    float widthMultiplier = 1;
    bool useWorldSpace = true;
    bool loop = false;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points start at the origin.
    void SetPositionCount(int count);
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::span<const Vector3> positions);
    const std::vector<Vector3>& positions() const { return positions_; }

protected:
    Bounds ComputeBounds() const override;

private:
    std::vector<Vector3> positions_;
};

}  // namespace engine
