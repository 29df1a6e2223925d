/*
 * Creates the ragdoll at the character's position and rotation, then switches the character off; a
 * failure is reported to analytics and the log.
 */
#include "game/gameplay/AmDead.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/gameplay/Logger.h"
#include "sdk/analytics/DesignAnalytics.h"

namespace game {

void AmDead::killMe() { InstiateNow(); }

bool AmDead::InstiateNow() {
    engine::Transform* t = transform();
    engine::Engine& engine = engine::Engine::current();
    if (!engine.HasTemplate(RagDoll) || !engine.Instantiate(RagDoll, t->position(), t->rotation())) {
        const std::string text = "Exception at InstiateNow no ragdoll template \"" + RagDoll + "\"";
        sdk::analytics::DesignAnalytics::Instance().AddErrorEvent(sdk::analytics::ErrorSeverity::Error, text);
        Logger::ShowLog(text, true);
        return false;
    }
    // Reached only once the ragdoll exists, so a failed swap does not make the character vanish.
    gameObject()->SetActive(false);
    return true;
}

}  // namespace game
