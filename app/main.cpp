#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

// Until the scenario runner lands, `run` plays a small demo of the engine: a scene whose
// objects tick, wait and report, so the frame loop can be seen working end to end.
namespace {

class Beacon : public engine::Behaviour {
public:
    void Start() override { StartCoroutine(Blink()); }
    engine::Routine Blink() {
        for (int i = 0; i < 3; ++i) {
            auto wait = engine::WaitForSeconds(0.5);
            co_await wait;
            engine::Log::Info("beacon " + name() + " blink " + std::to_string(i + 1) + " at t=" +
                              std::to_string(engine::Time::time()));
        }
    }
};

int RunDemo() {
    engine::EngineOptions options;
    options.persistSettings = false;
    engine::Engine e(options);
    engine::Log::SetVerbose(true);
    e.RegisterScene("Splash", 0, [] {
        auto* go = engine::GameObject::Create("Tower");
        go->AddComponent<Beacon>();
    });
    e.LoadScene("Splash");
    for (int frame = 0; frame < 120; ++frame) e.Step(1.f / 60.f);
    std::printf("demo finished: %llu frames, %.2f s of game time\n",
                static_cast<unsigned long long>(e.time().frameCount), engine::TicksToSeconds(e.time().scaled));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf("usage: citydrive run [--fresh]\n");
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "run") != 0) {
        std::fprintf(stderr, "citydrive: unknown command '%s' (try --help)\n", argv[1]);
        return 2;
    }
    return RunDemo();
}
