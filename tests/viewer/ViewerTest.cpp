// The browser page of `citydrive serve`, in a real headless Chromium driven over its
// DevTools pipe: the page draws the world, shows the HUD, and a click made in the browser
// reaches the engine.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// A non-empty CITYDRIVE_CHROMIUM wins and is returned as it stands. Otherwise each name is tried
// in every PATH directory before the next name, so an earlier name found late in PATH still beats
// a later one found early. Gives nullopt when nothing executable turns up.
std::optional<std::string> FindOnPath(const std::vector<std::string>& names) {
    if (const char* set = std::getenv("CITYDRIVE_CHROMIUM"); set && *set) return set;
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin";
    for (const std::string& name : names) {
        std::size_t start = 0;
        while (start <= dirs.size()) {
            // find returns npos after the last colon, and min turns that into the end of the
            // string. For "/a:/b" the pieces are 0 to 2 and 3 to 5; start then becomes 6, past the
            // size of 5, and the loop ends.
            const std::size_t end = std::min(dirs.find(':', start), dirs.size());
            const std::filesystem::path candidate =
                std::filesystem::path(dirs.substr(start, end - start)) / name;
            if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
            start = end + 1;
        }
    }
    return std::nullopt;
}

// `citydrive serve` in a child process, its output in a file (a pipe nobody drains would
// stall the engine once full).
struct Serve {
    // -1 while no child is running. Stop sets it back, so a process is signalled and reaped at
    // most once.
    pid_t pid = -1;
    std::filesystem::path log;

    // A failed ASSERT returns from the test early; this still ends the child then.
    ~Serve() { Stop(); }
    // Asks the child to end, waits for it and gives its exit status. The result is -1 if nothing
    // was running or if the child died from a signal, so 0 means that it handled SIGTERM and left
    // normally. The first check also matters for kill itself, which takes 0 and -1 to mean many
    // processes.
    int Stop() {
        if (pid <= 0) return -1;
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Reads the whole file anew on each call; if the child has not created it yet, the result is
    // an empty string.
    std::string Output() const {
        std::ifstream file(log);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    // The first output line holding `marker`, waiting up to `seconds`.
    std::optional<std::string> WaitForLine(const std::string& marker, double seconds) const {
        const auto until =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        while (Clock::now() < until) {
            // Starts again from the first line on each pass, so a marker written before the call
            // is found as well.
            std::istringstream lines(Output());
            for (std::string line; std::getline(lines, line);)
                if (line.find(marker) != std::string::npos) return line;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return std::nullopt;
    }
};

// Port 0 lets the system pick a free port, so runs side by side do not collide; the caller has to
// read the real address from the output. If fork fails, pid stays at -1 and Stop does nothing.
void StartServe(Serve& serve, const std::string& scenario, const std::filesystem::path& log) {
    serve.log = log;
    serve.pid = ::fork();
    if (serve.pid == 0) {
        // Standard output and error share this one descriptor and so one file position, which
        // keeps either from overwriting the other. If the program cannot be started, the child
        // leaves with 127, as a shell would report it.
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        ::execl(CITYDRIVE_EXE, CITYDRIVE_EXE, "serve", scenario.c_str(), "--port", "0", "--fresh",
                "--stop-after", "170", static_cast<char*>(nullptr));
        ::_exit(127);
    }
}

// Chromium's DevTools protocol over its pipe: NUL-terminated JSON messages on fds 3 and 4.
class Browser {
public:
    // Starts the browser with one pipe in each direction. The parent closes the two ends that
    // belong to the child; if it kept the write end of fromChrome open, reading would never see
    // the end of the stream when the browser dies. True means only that the child was forked, not
    // that the executable could be run.
    bool Start(const std::string& executable, const std::string& profile) {
        int toChrome[2], fromChrome[2];
        if (::pipe(toChrome) != 0 || ::pipe(fromChrome) != 0) return false;
        pid_ = ::fork();
        if (pid_ == 0) {
            // Its own process group, so that ending the test ends its helper processes too.
            ::setpgid(0, 0);
            ::dup2(toChrome[0], 3);
            ::dup2(fromChrome[1], 4);
            const int devnull = ::open("/dev/null", O_WRONLY);
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
            // The debugging pipe option makes Chromium use descriptors 3 and 4, set up above. The
            // separate profile directory keeps the run apart from a user's own browser data, and
            // SwiftShader draws in software, so no graphics card is needed.
            std::vector<std::string> args = {executable,
                                             "--headless",
                                             "--remote-debugging-pipe",
                                             "--disable-gpu",
                                             "--use-angle=swiftshader",
                                             "--enable-unsafe-swiftshader",
                                             "--disable-background-networking",
                                             "--disable-component-update",
                                             "--disable-sync",
                                             "--no-first-run",
                                             "--disable-quic",
                                             "--window-size=1280,800",
                                             "--user-data-dir=" + profile};
            // Chromium refuses to start as root with its sandbox on.
            if (::geteuid() == 0) args.push_back("--no-sandbox");
            args.push_back("about:blank");
            // Holds pointers into the strings of `args`, so that vector must not change from here
            // on. execv needs the null pointer as the end mark.
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(executable.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(toChrome[0]);
        ::close(fromChrome[1]);
        write_ = toChrome[1];
        read_ = fromChrome[0];
        return pid_ > 0;
    }
    // Closes the pipes, asks the whole process group to end, waits for the browser itself and then
    // kills what is left of the group. A negative pid addresses the group, which exists because
    // the child made itself its leader.
    ~Browser() {
        if (write_ >= 0) ::close(write_);
        if (read_ >= 0) ::close(read_);
        if (pid_ > 0) {
            ::kill(-pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
            // A GPU or renderer process that outlived its browser would spin on.
            ::kill(-pid_, SIGKILL);
        }
    }

    // Sends a command and waits for its answer; nullopt after `seconds` or on an error.
    std::optional<json> Call(const std::string& method, json params = json::object(),
                             double seconds = 20) {
        // Ids start at 1, so they never match the 0 that stands in below for a message without an
        // id.
        const int id = ++nextId_;
        json message = {{"id", id}, {"method", method}, {"params", std::move(params)}};
        // Commands sent before attaching carry no session and go to the browser itself; later ones
        // go to the attached page.
        if (!session_.empty()) message["sessionId"] = session_;
        // dump escapes control characters inside strings, so the one raw NUL in the text is the
        // end mark.
        const std::string text = message.dump() + '\0';
        if (::write(write_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            return std::nullopt;
        const auto until =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        while (Clock::now() < until) {
            // Reads against this call's own deadline, so a stream of events cannot extend the
            // wait.
            std::optional<json> answer = ReadMessage(until);
            if (!answer) return std::nullopt;
            if (answer->value("id", 0) != id) continue;  // an event, or another answer
            if (answer->contains("error")) {
                // Set only when the browser answers with an error. After a timeout it still holds
                // the text of an earlier error, or nothing.
                lastError_ = (*answer)["error"].dump();
                return std::nullopt;
            }
            return (*answer)["result"];
        }
        return std::nullopt;
    }
    void set_session(std::string session) { session_ = std::move(session); }
    const std::string& lastError() const { return lastError_; }

    // The value of a page expression (promises awaited).
    std::optional<json> Evaluate(const std::string& expression) {
        // returnByValue asks for the result as plain JSON; without it an object or array would
        // come back as a remote handle.
        auto result = Call("Runtime.evaluate", {{"expression", expression},
                                                {"returnByValue", true},
                                                {"awaitPromise", true}});
        // Nullopt means the call failed or the page threw. An expression that yields undefined has
        // no value field and comes back as a JSON null instead.
        if (!result || result->contains("exceptionDetails")) return std::nullopt;
        return (*result)["result"].value("value", json());
    }

    // Polls `expression` until it is true.
    bool WaitFor(const std::string& expression, double seconds) {
        // Only a real boolean true ends the wait, which is why callers wrap objects in `!!`. A
        // failed evaluation, for instance while the page is still loading, counts as not yet. The
        // deadline is checked between evaluations, and a single one may itself take up to 20 s.
        const auto until =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        while (Clock::now() < until) {
            auto value = Evaluate(expression);
            if (value && value->is_boolean() && value->get<bool>()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

private:
    // Gives the next complete message. A read may bring half a message or several at once, so
    // bytes collect in pending_ and one message is cut off at a time: after "A\0B\0C" the next two
    // calls return A and B without reading, and C waits for its NUL.
    std::optional<json> ReadMessage(Clock::time_point until) {
        while (Clock::now() < until) {
            // Looks at the buffer before polling; otherwise a message that has already arrived
            // would wait until more bytes came in.
            if (auto nul = pending_.find('\0'); nul != std::string::npos) {
                std::string text = pending_.substr(0, nul);
                pending_.erase(0, nul + 1);
                // With exceptions switched off, text that is not valid JSON yields a discarded
                // value instead of a throw.
                return json::parse(text, nullptr, false);
            }
            pollfd p{read_, POLLIN, 0};
            // Waits in slices of 100 ms so that the deadline is checked even if nothing arrives.
            // An interrupted poll is simply tried again.
            if (::poll(&p, 1, 100) <= 0) continue;
            char chunk[65536];
            const ssize_t n = ::read(read_, chunk, sizeof chunk);
            // Zero bytes mean that the browser has closed its end, so waiting longer would be
            // pointless.
            if (n <= 0) return std::nullopt;
            pending_.append(chunk, static_cast<std::size_t>(n));
        }
        return std::nullopt;
    }

    pid_t pid_ = -1;
    int write_ = -1, read_ = -1;
    int nextId_ = 0;
    std::string session_;
    // Bytes received but not yet handed out; they must survive from one call to the next.
    std::string pending_;
    std::string lastError_;
};

// A JSON string is also a valid JavaScript literal, quotes and escapes included, so text can be
// pasted into a page expression.
std::string Quoted(const std::string& text) { return json(text).dump(); }

TEST(Viewer, PageDrawsTheWorldShowsTheHudAndTakesTheClickToGetIn) {
    const auto chromium = FindOnPath({"chromium-headless-shell", "chromium"});
    if (!chromium) GTEST_SKIP() << "no chromium-headless-shell or chromium on PATH";

    // The process id in the name keeps the files of runs side by side apart.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("citydrive-viewer-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto scenario = dir / "to-the-car.scn";
    // The temporary stream closes at the end of this statement, so the scenario is complete on
    // disk before the server is started to read it.
    std::ofstream(scenario) << "pref string GameMode free\n"
                               "load GamePlay\n"
                               "wait 3.5\n"
                               "walk-to AllCars/Porsche911/Carhandle radius 1.2 timeout 15\n"
                               "wait 0.3\n"
                               "expect active HUD/Buttons/GetIn/getInVehicle\n";

    // Declared before the browser, so if the test returns early the browser is ended first and the
    // server after it.
    Serve serve;
    StartServe(serve, scenario.string(), dir / "serve.log");
    const auto opened = serve.WaitForLine("serve: open http://127.0.0.1:", 30);
    ASSERT_TRUE(opened) << serve.Output();
    const std::string url = opened->substr(opened->find("http://"));

    Browser browser;
    ASSERT_TRUE(browser.Start(*chromium, (dir / "profile").string()));
    // The target calls have to come first and without a session: they find the blank page the
    // browser opened with, and attaching gives the session id that the Page, Runtime and Input
    // commands need. With `flatten`, the page's messages travel over the same pipe, marked with
    // that id.
    auto targets = browser.Call("Target.getTargets");
    ASSERT_TRUE(targets) << browser.lastError();
    std::string targetId;
    for (const auto& info : (*targets)["targetInfos"])
        if (info["type"] == "page") targetId = info["targetId"];
    ASSERT_FALSE(targetId.empty());
    auto attached = browser.Call("Target.attachToTarget", {{"targetId", targetId}, {"flatten", true}});
    ASSERT_TRUE(attached) << browser.lastError();
    browser.set_session((*attached)["sessionId"]);
    ASSERT_TRUE(browser.Call("Page.enable"));
    ASSERT_TRUE(browser.Call("Page.navigate", {{"url", url}}));

    // The scenario walks to the car in real time, then hands over.
    ASSERT_TRUE(browser.WaitFor(
        "!!(window.citydrive && citydrive.status().mode === 'ThirdPerson' && "
        "!citydrive.status().scenario && "
        "document.querySelector('[data-path=\"HUD/Buttons/GetIn/getInVehicle\"]'))",
        60))
        << serve.Output();

    // (b) The HUD: the scene's active buttons, with their texts.
    auto buttons = browser.Evaluate(
        "[...document.querySelectorAll('#hud button')].map(b => b.dataset.path + '=' + "
        "b.textContent)");
    ASSERT_TRUE(buttons && buttons->is_array());
    // Searched as one string. The "=" after a path makes sure that the whole path matched and not
    // just the start of a longer one.
    const std::string list = buttons->dump();
    EXPECT_NE(list.find("HUD/Buttons/GetIn/getInVehicle="), std::string::npos) << list;
    EXPECT_NE(list.find("HUD/Buttons/PauseButton="), std::string::npos) << list;
    EXPECT_EQ(list.find("HUD/Panels/CarControle/"), std::string::npos)
        << "the car's controls are hidden on foot: " << list;

    // (a) A screenshot of the page: the player and the car are drawn where they project.
    auto shot = browser.Call("Page.captureScreenshot", {{"format", "png"}});
    ASSERT_TRUE(shot) << browser.lastError();
    const std::string png = (*shot)["data"];
    const char* keep = std::getenv("CITYDRIVE_VIEWER_SCREENSHOT");
    if (keep && *keep) {
        // Kept for the README: decode base64 in the page, where it is one call.
        auto bytes = browser.Evaluate("Array.from(atob(" + Quoted(png) + "), c => c.charCodeAt(0))");
        if (bytes && bytes->is_array()) {
            std::ofstream file(keep, std::ios::binary);
            for (const auto& b : *bytes) file.put(static_cast<char>(b.get<int>()));
        }
    }
    // For each name the page gives the point where the object should appear, checks that the world
    // canvas is on top there, and reads that pixel from the screenshot. The differences from the
    // sky colour (156, 195, 230) are added up over the three channels: (150, 200, 230) gives 11
    // and counts as background, (60, 60, 60) gives 401 and counts as drawn. Page coordinates are
    // used as image pixels, so the page must be captured at a scale of 1.
    for (const char* name : {"Gangster", "Porsche911"}) {
        const std::string probe =
            "(async () => { const at = citydrive.project(" + Quoted(name) +
            "); if (!at) return 'not in view';"
            " if (document.elementFromPoint(at.x, at.y) !== document.getElementById('world'))"
            "   return 'covered by the HUD';"
            " const img = new Image(); img.src = 'data:image/png;base64,' + " +
            Quoted(png) +
            "; await img.decode(); const c = document.createElement('canvas');"
            " c.width = img.width; c.height = img.height; const g = c.getContext('2d');"
            " g.drawImage(img, 0, 0); const d = g.getImageData(Math.round(at.x), Math.round(at.y), 1, 1).data;"
            " const sky = [0x9c, 0xc3, 0xe6];"
            " const far = Math.abs(d[0]-sky[0]) + Math.abs(d[1]-sky[1]) + Math.abs(d[2]-sky[2]);"
            " return far > 30 ? 'drawn' : 'background ' + Array.from(d).join(','); })()";
        auto drawn = browser.Evaluate(probe);
        // No value means that the script itself failed; a miss comes back as a text giving the
        // reason, which the next check prints.
        ASSERT_TRUE(drawn) << name;
        EXPECT_EQ(*drawn, "drawn") << name << "; shapes: "
                                   << browser.Evaluate("citydrive.names()").value_or(json()).dump();
    }

    // (c) A click on the get-in button, made in the browser, reaches the engine.
    auto box = browser.Evaluate(
        "(() => { const r = document.querySelector('[data-path=\"HUD/Buttons/GetIn/getInVehicle\"]')"
        ".getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()");
    // The centre of the button in page coordinates, which is what the mouse events below expect.
    // The browser then does its own hit test, so a button covered by something else would not get
    // the click.
    ASSERT_TRUE(box && box->is_array());
    for (const char* type : {"mousePressed", "mouseReleased"})
        ASSERT_TRUE(browser.Call("Input.dispatchMouseEvent", {{"type", type},
                                                             {"x", (*box)[0]},
                                                             {"y", (*box)[1]},
                                                             {"button", "left"},
                                                             {"clickCount", 1}}));
    // Waits for all three effects together: the engine reports driving, the car's controls have
    // appeared and the get-in button has gone.
    EXPECT_TRUE(browser.WaitFor(
        "citydrive.status().mode === 'CarDriving' && "
        "!!document.querySelector('[data-path=\"HUD/Panels/CarControle/Gas\"]') && "
        "!document.querySelector('[data-path=\"HUD/Buttons/GetIn/getInVehicle\"]')",
        20));

    // (d) Refused input gets a clear error.
    auto unknown = browser.Evaluate(
        "citydrive.send({type: 'pointer', action: 'tap', path: 'HUD/NoSuchButton'})");
    ASSERT_TRUE(unknown);
    // The two refusals differ: a well-formed request for an object that does not exist gives 422,
    // a value outside its range gives 400.
    EXPECT_EQ((*unknown)["status"], 422);
    EXPECT_EQ((*unknown)["error"], "no object at \"HUD/NoSuchButton\"");
    auto outOfRange = browser.Evaluate(
        "citydrive.send({type: 'control', action: 'speed', value: 1000})");
    ASSERT_TRUE(outOfRange);
    EXPECT_EQ((*outOfRange)["status"], 400);
    EXPECT_EQ((*outOfRange)["error"], "speed \"value\" must be a number from 0.125 to 8");
    // Sent with fetch directly, as only the status of an overlong body matters here.
    auto oversized = browser.Evaluate(
        "fetch('input', {method: 'POST', body: 'x'.repeat(5000)}).then(r => r.status)");
    ASSERT_TRUE(oversized);
    EXPECT_EQ(*oversized, 413);
    auto outside = browser.Evaluate("fetch('../../etc/passwd').then(r => r.status)");
    ASSERT_TRUE(outside);
    EXPECT_EQ(*outside, 404);

    // Stopped by hand so that the exit status can be checked, and while the log still exists for
    // the failure message. The destructor then finds no child left.
    EXPECT_EQ(serve.Stop(), 0) << serve.Output();
    // With an error_code, remove_all reports a failure instead of throwing, so leftover files
    // cannot fail the test. The browser is still running at this point and may hold its profile
    // open.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
