#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A sprite on the UI, optionally filled part-way (bars, timers, radial gauges).
class Image : public Graphic {
public:
    std::string sprite;  // the sprite's asset name; empty for none
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1;
};

}  // namespace engine
