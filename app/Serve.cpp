/*
 * Runs the game live on the calling thread while an HTTP server on its own threads shows it to
 * browser pages and takes their input. Serve binds the port, starts the server, then drives
 * Runner, whose after-frame callback is LiveLoop::AfterFrame. The two sides meet in Hub: pictures
 * and timeline lines go out through a queue per page, and inputs come back with a promise that the
 * game thread fulfils between frames. A run ends when CheckStop throws ServeStop through the
 * runner into Serve, which publishes a last picture, closes the hub and only then stops and joins
 * the server.
 */
#include "app/Serve.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <future>
#include <mutex>
#include <sstream>
#include <streambuf>
#include <thread>
#include <variant>

#include "app/ObjectPaths.h"
#include "app/ViewInput.h"
#include "app/ViewState.h"
#include "app/WebAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

// Thrown through the runner to end a live run; not an std::exception, so the runner's own
// failure handling lets it pass.
struct ServeStop {};

// The handler does nothing but set this flag, because a signal handler may not lock a mutex or
// notify a condition variable. CheckStop polls it on the game's thread, so a wait there must end
// by itself for an interrupt to be noticed.
std::atomic<bool> gInterrupted{false};
extern "C" void OnInterrupt(int) { gInterrupted = true; }

// Pointer ids of the page's fingers, clear of the runner's (0) and the probe's (10 on).
constexpr int kFirstPagePointer = 100;
// Backlog at which a slow page's queue is thrown away. At about 30 pictures a second, 256 messages
// are some 8.5 seconds; timeline lines fill it sooner.
constexpr std::size_t kMaxQueuedMessages = 256;
constexpr std::size_t kTimelineKept = 300;
constexpr double kPublishSeconds = 1.0 / 30;

// Between the engine's thread and the server's: the messages each page is sent, and the
// input the pages send back, answered once the engine has applied it.
class Hub {
public:
    // One open page stream. The hub's list and the stream's callbacks share ownership, and the
    // queue is touched only under the hub's mutex.
    struct Subscriber {
        std::deque<std::string> queue;
    };
    // One input waiting for the game's thread. The promise travels with it, so the HTTP handler
    // holding the matching future learns the result of exactly this input.
    struct Pending {
        ViewInput input;
        std::promise<std::string> answer;  // empty: applied; else why not
    };

    // A new page first gets the kept timeline lines, then needs a whole picture, since a delta
    // means nothing without one. Copying the lines and joining the list under one lock means no
    // line is missed or sent twice in between.
    std::shared_ptr<Subscriber> Subscribe() {
        auto subscriber = std::make_shared<Subscriber>();
        std::lock_guard lock(mutex_);
        for (const std::string& line : timeline_) subscriber->queue.push_back(line);
        subscribers_.push_back(subscriber);
        wantFull_ = true;
        return subscriber;
    }
    void Unsubscribe(const std::shared_ptr<Subscriber>& subscriber) {
        std::lock_guard lock(mutex_);
        subscribers_.erase(std::remove(subscribers_.begin(), subscribers_.end(), subscriber),
                           subscribers_.end());
    }
    bool anySubscriber() {
        std::lock_guard lock(mutex_);
        return !subscribers_.empty();
    }
    // Reads and clears the request in one step, so a single whole picture answers all pages that
    // asked since the last call, and a request made afterwards is kept for the next.
    bool TakeWantFull() {
        std::lock_guard lock(mutex_);
        return std::exchange(wantFull_, false);
    }
    // Queues a copy of the message for each page and never waits for one, so a slow connection
    // cannot hold up the game. With `timeline` set the line is also kept for pages that join
    // later; the 301st line pushes out the oldest.
    void Broadcast(std::string message, bool timeline = false) {
        std::lock_guard lock(mutex_);
        if (timeline) {
            timeline_.push_back(message);
            if (timeline_.size() > kTimelineKept) timeline_.pop_front();
        }
        for (auto& subscriber : subscribers_) {
            // A page that cannot keep up starts over from a whole picture.
            if (subscriber->queue.size() >= kMaxQueuedMessages) {
                subscriber->queue.clear();
                wantFull_ = true;
            }
            subscriber->queue.push_back(message);
        }
        changed_.notify_all();
    }
    // The subscriber's next message, waiting up to `wait`; false on timeout or shutdown.
    bool Next(Subscriber& subscriber, std::string& message, std::chrono::milliseconds wait) {
        std::unique_lock lock(mutex_);
        // All pages share this condition variable, so a wake-up may be for someone else's queue.
        // The predicate checks this page's own queue again before the wait ends.
        changed_.wait_for(lock, wait, [&] { return closed_ || !subscriber.queue.empty(); });
        // Once the hub is closed, queued messages are no longer handed out. The caller tells a
        // timeout from shutdown by asking closed().
        if (closed_ || subscriber.queue.empty()) return false;
        message = std::move(subscriber.queue.front());
        subscriber.queue.pop_front();
        return true;
    }
    // One way: nothing sets closed_ back. Both condition variables are notified so that page
    // streams and the game's thread leave their waits at once.
    void Close() {
        std::lock_guard lock(mutex_);
        closed_ = true;
        changed_.notify_all();
        inputArrived_.notify_all();
    }
    bool closed() {
        std::lock_guard lock(mutex_);
        return closed_;
    }

    // Called on a server thread. The future is taken while the lock is still held, because as soon
    // as it is released TakeInputs may move the entry away and back() would be another input or
    // none.
    std::future<std::string> Submit(ViewInput input) {
        std::lock_guard lock(mutex_);
        inputs_.push_back(Pending{std::move(input), {}});
        inputArrived_.notify_all();
        return inputs_.back().answer.get_future();
    }
    // Swaps the whole queue out, so the inputs are applied without the lock and pages can go on
    // submitting meanwhile.
    std::deque<Pending> TakeInputs() {
        std::lock_guard lock(mutex_);
        return std::exchange(inputs_, {});
    }
    // Waits until input arrives or `until`; true when there is input.
    bool WaitForInput(Clock::time_point until) {
        // Closing also ends the wait, but then the result is false unless input is queued. Callers
        // follow up with CheckStop, which turns the closed hub into a stop.
        std::unique_lock lock(mutex_);
        return inputArrived_.wait_until(lock, until, [&] { return closed_ || !inputs_.empty(); }) &&
               !inputs_.empty();
    }

private:
    // Guards all the members below and the queue inside each Subscriber.
    std::mutex mutex_;
    std::condition_variable changed_, inputArrived_;
    std::vector<std::shared_ptr<Subscriber>> subscribers_;
    std::deque<std::string> timeline_;
    std::deque<Pending> inputs_;
    bool wantFull_ = false;
    bool closed_ = false;
};

// The runner's timeline, passed on to standard output and, a line at a time, to the pages.
class TimelineTee : public std::streambuf {
public:
    TimelineTee(std::ostream& out, Hub& hub) : out_(out), hub_(hub) {}

protected:
    // No put area is set, so characters written to the stream arrive here one by one. Each goes
    // straight to the output, while the pages get the text only when its newline completes the
    // line.
    int overflow(int c) override {
        // An end-of-file argument carries no character to write; returning something other than
        // eof reports success.
        if (c == traits_type::eof()) return 0;
        out_.put(static_cast<char>(c));
        if (c == '\n') {
            hub_.Broadcast(nlohmann::json{{"type", "timeline"}, {"line", line_}}.dump(), true);
            line_.clear();
        } else {
            line_ += static_cast<char>(c);
        }
        return c;
    }
    int sync() override {
        out_.flush();
        return 0;
    }

private:
    std::ostream& out_;
    Hub& hub_;
    std::string line_;
};

// Runs on the engine's thread after every frame: applies the pages' input, keeps simulated
// time in step with the wall clock (times the speed), holds while paused, and sends the
// pages what changed.
class LiveLoop {
public:
    LiveLoop(Hub& hub, const ServeOptions& options) : hub_(hub), options_(options) {}

    // Must come before the first frame: AfterFrame and its helpers reach the engine through this
    // pointer without checking it.
    void Attach(Runner& runner) { runner_ = &runner; }
    void set_scenarioRunning(bool running) { scenarioRunning_ = running; }

    // Inputs are applied before publishing, so the picture already shows their effect. A step lets
    // the hold loop end for one frame; the flag is cleared on the way out, so the next call holds
    // again while the game is paused.
    void AfterFrame() {
        const Clock::time_point now = Clock::now();
        // Measures from the end of the previous call to the start of this one, which leaves pacing
        // and paused time out of the frame's cost.
        RecordFrameCost(now - resumed_);
        ApplyInputs();
        CheckStop();
        Publish(false);
        while (paused_ && !stepPending_) {
            // Waits in slices of 100 ms because an interrupt or the stopAfter limit does not wake
            // the hub. Each slice ends with a fresh check, and pages that join during a pause
            // still get their picture.
            hub_.WaitForInput(Clock::now() + std::chrono::milliseconds(100));
            ApplyInputs();
            CheckStop();
            Publish(false);
        }
        stepPending_ = false;
        if (!paused_) Pace();
        resumed_ = Clock::now();
    }

    // After the run's last frame: tells the pages and lets their streams end.
    void Finish() { Publish(true); }

private:
    engine::Engine& engine() { return runner_->engine(); }
    double simulated() { return engine::TicksToSeconds(engine().time().unscaled); }

    // Called only on the game's thread, since the exception has to unwind through the runner to
    // Serve. The stopAfter limit counts wall time from the loop's construction, paused time
    // included.
    void CheckStop() {
        if (gInterrupted || hub_.closed()) throw ServeStop{};
        if (options_.stopAfter > 0 &&
            std::chrono::duration<double>(Clock::now() - started_).count() >= options_.stopAfter)
            throw ServeStop{};
    }

    // Ties the present wall time to the present simulated time. Both anchors must move together,
    // or the next target would be off by the difference.
    void ResetPace() {
        wallAnchor_ = Clock::now();
        simAnchor_ = simulated();
    }

    void Pace() {
        // The first call only sets the anchors, so whatever ran before it does not count as time
        // to wait for or catch up on.
        if (!anchored_) {
            anchored_ = true;
            ResetPace();
        }
        // Simulated time since the anchor, divided by the speed, is the wall time it should have
        // taken. At speed 2, one simulated second past the anchor is due half a second after
        // wallAnchor_.
        const auto target =
            wallAnchor_ + std::chrono::duration_cast<Clock::duration>(
                              std::chrono::duration<double>((simulated() - simAnchor_) / speed_));
        // Behind by more than a moment (a slow frame, a scene load): carry on from here
        // rather than racing to catch up.
        if (Clock::now() - target > std::chrono::milliseconds(250)) {
            ResetPace();
            return;
        }
        // Input cuts the wait short to be applied at once, then the loop waits on for the same
        // target. A pause that arrives here takes hold in AfterFrame, after one more frame.
        while (Clock::now() < target) {
            if (hub_.WaitForInput(target)) ApplyInputs();
            CheckStop();
        }
    }

    void RecordFrameCost(Clock::duration cost) {
        // A ring of the last 120 costs: the 121st frame has index 120, and 120 % 120 is slot 0, so
        // it replaces the oldest.
        costs_[costIndex_++ % costs_.size()] = std::chrono::duration<double, std::milli>(cost).count();
    }

    ViewStatus Status() {
        ViewStatus status;
        status.simulated = simulated();
        status.frame = engine().time().frameCount;
        status.scene = engine().activeScene().name;
        status.mode = runner_->mode();
        status.timeScale = engine::Time::timeScale();
        status.speed = speed_;
        status.paused = paused_;
        status.scenarioRunning = scenarioRunning_;
        // Until the ring has filled, only the first costIndex_ slots hold real costs; the zeros
        // behind them would pull the median down. Slot order does not matter, as a copy is sorted.
        const std::size_t n = std::min(costIndex_, costs_.size());
        if (n > 0) {
            std::vector<double> sorted(costs_.begin(), costs_.begin() + static_cast<long>(n));
            std::sort(sorted.begin(), sorted.end());
            status.frameMsP50 = sorted[n / 2];
            status.frameMsMax = sorted.back();
        }
        return status;
    }

    // Sends at most about 30 pictures a second, unless a page needs a whole one or `force` is set.
    // A whole picture goes to every page, not just the one that asked. With no pages open, the
    // work of building a picture is skipped.
    void Publish(bool force) {
        const Clock::time_point now = Clock::now();
        const bool full = hub_.TakeWantFull();
        if (!full && !force &&
            std::chrono::duration<double>(now - lastPublish_).count() < kPublishSeconds)
            return;
        lastPublish_ = now;
        if (!full && !hub_.anySubscriber()) return;
        const ViewStatus status = Status();
        nlohmann::json message = full ? view_.Full(engine(), status) : view_.Delta(engine(), status);
        hub_.Broadcast(message.dump());
    }

    void ApplyInputs() {
        // Each input taken must get its answer, as an HTTP handler is waiting on it. An exception
        // from game code therefore becomes the refusal text instead of ending the run and the
        // remaining inputs.
        for (Hub::Pending& pending : hub_.TakeInputs()) {
            std::string refused;
            try {
                refused = Apply(pending.input);
            } catch (const std::exception& e) {
                refused = std::string("the game threw: ") + e.what();
            }
            pending.answer.set_value(std::move(refused));
        }
    }

    // Returns an empty string when the input was applied, else the reason the page is shown.
    std::string Apply(const ViewInput& in) {
        using Kind = ViewInput::Kind;
        switch (in.kind) {
            case Kind::Pause:
                paused_ = true;
                return {};
            case Kind::Resume:
                paused_ = false;
                // Wall time went on during the pause while simulated time stood still. Without new
                // anchors the game would count as late and run unpaced until it caught up.
                ResetPace();
                return {};
            case Kind::Step:
                if (!paused_) return "step works while paused";
                stepPending_ = true;
                return {};
            case Kind::Speed:
                speed_ = in.speed;
                // The new speed must count only from now on. After 10 simulated seconds at speed
                // 1, a change to 0.5 with the old anchors would put the target 20 seconds after
                // the anchor and freeze the game for 10.
                ResetPace();
                return {};
            case Kind::KeyDown:
            case Kind::KeyUp: {
                auto& input = engine().Service<engine::InputState>();
                const bool known =
                    in.kind == Kind::KeyDown ? input.PressKey(in.key) : input.ReleaseKey(in.key);
                return known ? std::string{} : "the engine has no key \"" + in.key + "\"";
            }
            default:
                return ApplyPointer(in);
        }
    }

    std::string ApplyPointer(const ViewInput& in) {
        using Kind = ViewInput::Kind;
        engine::GameObject* go = ObjectPaths::Find(engine(), in.path);
        if (!go) return "no object at \"" + in.path + "\"";
        auto& events = engine().Service<engine::EventSystem>();
        // The page numbers its fingers from its own base: finger 2 becomes pointer 102 here.
        const int pointer = kFirstPagePointer + in.pointer;
        // Letting go always reaches the object that took the press, wherever it is now.
        if (in.kind == Kind::PointerUp) {
            events.PointerUp(go, pointer);
            return {};
        }
        if (in.kind == Kind::DragEnd) {
            // The drag ends before the press is released, both with the same pointer and position.
            events.EndDrag(DragPosition(*go, in), pointer);
            events.PointerUp(go, pointer, DragPosition(*go, in));
            return {};
        }
        if (!engine::EventSystem::ReachableByPointer(go))
            return "\"" + in.path + "\" " +
                   (go->activeInHierarchy() ? "cannot be reached by a pointer now"
                                            : "is inactive");
        // The kinds that get this far press or move, so a button that cannot be operated refuses
        // them with its own reason. Releases have already returned above, and so can still end a
        // press on a button disabled meanwhile.
        if (auto* button = go->GetComponent<engine::Button>(); button && !button->IsOperable())
            return "\"" + in.path + "\" is not interactable";
        bool taken = false;
        switch (in.kind) {
            case Kind::PointerDown:
                taken = events.PointerDown(go, pointer);
                break;
            case Kind::Tap:
                taken = events.Click(go, pointer);
                break;
            case Kind::DragBegin:
                taken = events.PointerDown(go, pointer, {});
                // BeginDrag stands left of `||` so that it runs even when the press was already
                // taken; either one accepting is enough. The press starts at the origin, which
                // makes later drag positions offsets from it.
                taken = events.BeginDrag(go, {}, pointer) || taken;
                break;
            case Kind::DragMove:
                taken = events.Drag(DragPosition(*go, in), pointer);
                break;
            default:
                break;
        }
        return taken ? std::string{} : "nothing at \"" + in.path + "\" takes it";
    }

    // The page sends a drag as a tilt in half-widths of the widget; the engine wants screen
    // units from where the press began.
    static engine::Vector2 DragPosition(engine::GameObject& go, const ViewInput& in) {
        // Used when the object has no RectTransform or its width is not positive. Otherwise a
        // widget 200 wide has a half of 100, and a tilt of 0.5 becomes 50 units. The vertical tilt
        // is scaled by the half-width too.
        float half = 50;
        if (auto* rect = go.GetComponent<engine::RectTransform>(); rect && rect->sizeDelta.x > 0)
            half = rect->sizeDelta.x / 2;
        return {static_cast<float>(in.x) * half, static_cast<float>(in.y) * half};
    }

    Hub& hub_;
    // A reference to Serve's own copy of the options, which therefore has to outlive the loop.
    const ServeOptions& options_;
    Runner* runner_ = nullptr;
    ViewState view_;
    bool scenarioRunning_ = false;
    bool paused_ = false;
    bool stepPending_ = false;
    double speed_ = 1;
    bool anchored_ = false;
    Clock::time_point wallAnchor_;
    double simAnchor_ = 0;
    const Clock::time_point started_ = Clock::now();
    Clock::time_point resumed_ = Clock::now();
    Clock::time_point lastPublish_{};
    std::array<double, 120> costs_{};
    std::size_t costIndex_ = 0;
};

std::string DefaultThreePath() {
    // A variable that is set but empty counts as not set.
    if (const char* set = std::getenv("CITYDRIVE_THREE_JS"); set && *set) return set;
    return "/usr/share/javascript/three/build/three.module.js";
}

// Nothing is returned only when the file cannot be opened; an empty file gives an empty string.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void Refuse(httplib::Response& response, int status, const std::string& why) {
    response.status = status;
    response.set_content(nlohmann::json{{"error", why}}.dump(), "application/json");
}

// The handlers keep references to the hub and the three.js text, so both must outlive the server
// and its threads.
void Route(httplib::Server& server, Hub& hub, const std::string& three) {
    auto asset = [](const char* name, const char* type) {
        return [name, type](const httplib::Request&, httplib::Response& response) {
            const auto text = WebAsset(name);
            if (!text) return Refuse(response, 404, std::string("no asset ") + name);
            response.set_header("Cache-Control", "no-cache");
            response.set_content(std::string(*text), type);
        };
    };
    server.Get("/", asset("index.html", "text/html; charset=utf-8"));
    server.Get("/viewer.js", asset("viewer.js", "text/javascript; charset=utf-8"));
    server.Get("/viewer.css", asset("viewer.css", "text/css; charset=utf-8"));
    server.Get("/three.module.js", [&three](const httplib::Request&, httplib::Response& response) {
        response.set_header("Cache-Control", "max-age=3600");
        response.set_content(three, "text/javascript; charset=utf-8");
    });
    server.Get("/events", [&hub](const httplib::Request&, httplib::Response& response) {
        // The subscriber is created once per request and shared by the two callbacks below: one
        // feeds the stream, the other takes the page off the hub's list when the stream ends.
        auto subscriber = hub.Subscribe();
        response.set_header("Cache-Control", "no-cache");
        response.set_chunked_content_provider(
            "text/event-stream",
            [&hub, subscriber](std::size_t, httplib::DataSink& sink) {
                std::string message;
                if (hub.Next(*subscriber, message, std::chrono::milliseconds(1000))) {
                    // The blank line ends an event. The messages are JSON dumped without
                    // indentation, so they hold no raw line break that would split one.
                    const std::string event = "data: " + message + "\n\n";
                    return sink.write(event.data(), event.size());
                }
                if (hub.closed()) {
                    sink.done();
                    return true;
                }
                // Keeps the connection open through proxies and tells a gone page.
                static constexpr char kBeat[] = ": beat\n\n";
                // One less than the array's size, to leave out the terminating zero.
                return sink.write(kBeat, sizeof kBeat - 1);
            },
            [&hub, subscriber](bool) { hub.Unsubscribe(subscriber); });
    });
    server.Post("/input", [&hub](const httplib::Request& request, httplib::Response& response) {
        auto parsed = ParseViewInput(request.body);
        if (auto* why = std::get_if<std::string>(&parsed)) return Refuse(response, 400, *why);
        std::future<std::string> answer = hub.Submit(std::get<ViewInput>(std::move(parsed)));
        // The game answers between frames, so a long frame or scene load can use up the limit. A
        // 503 does not withdraw the input: it stays queued and is applied when the game gets to
        // it.
        if (answer.wait_for(std::chrono::seconds(5)) != std::future_status::ready)
            return Refuse(response, 503, "the game did not answer in time");
        if (std::string why = answer.get(); !why.empty()) return Refuse(response, 422, why);
        response.set_content(R"({"ok":true})", "application/json");
    });
    server.set_error_handler([](const httplib::Request& request, httplib::Response& response) {
        // Refuse has already written a body with the precise reason; this handler fills in only
        // for errors the server raised itself, such as an oversized body or an unknown path.
        if (!response.body.empty()) return;
        const std::string why = response.status == 413 ? "message too long"
                                : response.status == 404 ? "no such page: " + request.path
                                                         : "refused";
        response.set_content(nlohmann::json{{"error", why}}.dump(), "application/json");
    });
}

}  // namespace

int Serve(const content::GameContent& game, const std::optional<Scenario>& scenario,
          ServeOptions options, std::ostream& out, std::ostream& err) {
    if (options.threePath.empty()) options.threePath = DefaultThreePath();
    const std::optional<std::string> three = ReadFile(options.threePath);
    if (!three) {
        err << "citydrive serve: cannot read three.js at \"" << options.threePath
            << "\"; install the libjs-three package or set CITYDRIVE_THREE_JS\n";
        return kExitBadInput;
    }

    Hub hub;
    TimelineTee tee(out, hub);
    std::ostream timeline(&tee);
    LiveLoop loop(hub, options);
    // The callback and the lifted time limit must be in place before the Runner is built from
    // options.run.
    options.run.afterFrame = [&loop] { loop.AfterFrame(); };
    options.run.noTimeLimit = true;

    httplib::Server server;
    server.set_payload_max_length(ViewInput::kMaxBody);
    Route(server, hub, *three);
    // Binding happens here, apart from listening, so that a port already in use is reported before
    // any thread starts and the real port is known when 0 was asked for.
    const int port = options.port == 0 ? server.bind_to_any_port(options.host)
                                       : (server.bind_to_port(options.host, options.port)
                                              ? options.port
                                              : -1);
    if (port < 0) {
        err << "citydrive serve: cannot listen on " << options.host << ":" << options.port
            << "\n";
        return kExitBadInput;
    }
    if (options.host != "127.0.0.1" && options.host != "localhost" && options.host != "::1")
        out << "serve: listening on " << options.host
            << ", reachable from other machines on the network\n";
    out << "serve: open http://" << (options.host == "0.0.0.0" ? "127.0.0.1" : options.host)
        << ":" << port << "/\n"
        << std::flush;
    // Pages can connect while the game is still starting; their input waits in the hub until the
    // first frame has run.
    std::thread http([&server] { server.listen_after_bind(); });

    // The earlier handlers are kept and put back at the end, so the caller's own handling of these
    // signals returns with it.
    auto previousInt = std::signal(SIGINT, OnInterrupt);
    auto previousTerm = std::signal(SIGTERM, OnInterrupt);
    int code = kExitOk;
    {
        Runner runner(game, options.run, timeline, err);
        loop.Attach(runner);
        if (!runner.Start()) {
            code = kExitBadInput;
        } else {
            try {
                // Without a scenario the game starts where a player's does.
                Scenario boot;
                if (!scenario && !game.scenes.empty()) {
                    Command load;
                    load.kind = CommandKind::Load;
                    load.target = "0";
                    boot.file = "<serve>";
                    boot.commands.push_back(load);
                }
                if (scenario) {
                    loop.set_scenarioRunning(true);
                    for (const Command& command : scenario->commands) {
                        if (options.handOverAt > 0 && command.line >= options.handOverAt) break;
                        const auto outcome = runner.Execute(command, scenario->file);
                        // These outcomes end the scenario but not the run: the player still gets
                        // the game in the state it reached.
                        if (outcome == Runner::Outcome::Stopped ||
                            outcome == Runner::Outcome::BadScenario)
                            break;
                    }
                    loop.set_scenarioRunning(false);
                    timeline << "serve: the player has the controls\n" << std::flush;
                } else {
                    for (const Command& command : boot.commands) runner.Execute(command, boot.file);
                }
                while (true) runner.Advance();
            } catch (const ServeStop&) {
            }
            // The last picture reads the engine, so it is sent while the runner is alive and
            // before it finishes.
            loop.Finish();
            code = runner.Finish();
        }
    }
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
    // Closing the hub first wakes the streams blocked in Next, so their handlers can end and the
    // join below does not wait on them.
    hub.Close();
    server.stop();
    http.join();
    // Cleared so that a later call in the same process does not stop at its first frame.
    gInterrupted = false;
    return code;
}

}  // namespace app
