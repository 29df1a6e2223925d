#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// A label. The text is kept exactly as written, rich-text tags included: the game and its
// tests compare what was set.
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    std::string font = "Arial";
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
};

}  // namespace engine
