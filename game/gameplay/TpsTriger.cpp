#include "game/gameplay/TpsTriger.h"

namespace game {

void TpsTriger::OpenPhone() {
    if (phone) phone->SetActive(true);
    if (Uiphone) Uiphone->SetActive(true);
}

void TpsTriger::ClosePhone() {
    if (phone) phone->SetActive(false);
    if (Uiphone) Uiphone->SetActive(false);
}

}  // namespace game
