#pragma once
#include <memory>

#include "engine/core/Behaviour.h"

namespace sdk::ads {
class ConsentForm;
}

namespace game {

// Asks for advertising consent when it starts, and again while consent is still required.
// The ad component does not wait for it: the SDK applies it to later requests.
class GDPR : public engine::Behaviour {
public:
    std::shared_ptr<sdk::ads::ConsentForm> _consentForm;

    void Start() override;

private:
    void LoadForm();
};

}  // namespace game
