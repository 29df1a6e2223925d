#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace content {

// The running level of a level set: puts the player at the start, states the objective,
// counts the time down while play is on screen, and ends in the HUD's complete or fail
// screen. Passing the last gate in time pays the reward.
class LevelGoal : public engine::Behaviour {
public:
    std::string objective;
    float timeLimit = 60;
    int reward = 0;
    std::vector<engine::Ref<engine::GameObject>> gates;
    engine::Ref<engine::Transform> playerStart;
    engine::Ref<engine::Transform> carStart;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> objectiveText;

    void Start() override;
    void Update() override;
    void Passed(int gate);

    float remaining() const { return remaining_; }
    int nextGate() const { return next_; }
    bool over() const { return over_; }

private:
    void ShowGate();
    void ShowTime();

    float remaining_ = 0;
    int next_ = 0;
    bool over_ = false;
};

}  // namespace content
