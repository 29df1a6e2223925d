#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace packages {

// Turns its object towards the weighted average of its sources' positions while active.
// Stands in for the engine's look-at constraint the cut-scene cameras carry.
class LookAtConstraint : public engine::Behaviour {
public:
    struct Source {
        engine::Ref<engine::Transform> sourceTransform;
        float weight = 1;
    };

    bool constraintActive = false;

    int sourceCount() const { return static_cast<int>(sources_.size()); }
    const Source& GetSource(int index) const { return sources_.at(static_cast<std::size_t>(index)); }
    int AddSource(Source source);
    // Out-of-range indices are ignored.
    void RemoveSource(int index);

    void LateUpdate() override;

private:
    std::vector<Source> sources_;
};

}  // namespace packages
