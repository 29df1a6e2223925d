#pragma once
#include <memory>
#include <string>

namespace engine {

// Sound data as the game sees it: a name and a length. Clips are shared between sources.
struct AudioClip {
    std::string name;
    float length = 0;  // seconds at pitch 1
    int frequency = 44100;
    int channels = 2;

    static std::shared_ptr<AudioClip> Create(std::string name, float length) {
        auto clip = std::make_shared<AudioClip>();
        clip->name = std::move(name);
        clip->length = length;
        return clip;
    }
    int samples() const { return static_cast<int>(length * static_cast<float>(frequency)); }
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
