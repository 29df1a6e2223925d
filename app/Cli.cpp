/*
 * Turns a command line into one of three ways of playing the game: a scenario run in one go, a
 * line-by-line shell on a stream, or a real-time browser session. Main lets the parser fill one
 * CliOptions per subcommand, Finalize converts the raw strings into RunOptions, and the result
 * goes to RunScenarioText, RunShell or Serve. The first two build a Runner, which must have
 * started before it is given commands. Problems are printed on err and come back as kExitBadInput.
 */
#include "app/Cli.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/ScenarioParser.h"
#include "app/Serve.h"

namespace app {

// The text is parsed before a Runner is made, so a bad line is reported before a save directory is
// created or a trace file opened.
int RunScenarioText(const content::GameContent& game, std::string_view text, const std::string& file,
                    RunOptions options, std::ostream& out, std::ostream& err) {
    std::vector<ParseError> errors;
    Scenario scenario = ScenarioParser::Parse(text, file, errors);
    if (!errors.empty()) {
        for (const auto& e : errors) err << file << ':' << e.line << ": " << e.message << '\n';
        return kExitBadInput;
    }
    // options was taken by value and is moved away here, so nothing below may read it.
    Runner runner(game, std::move(options), out, err);
    // Start prints its own reason on err; the exit code is all that is left to add.
    if (!runner.Start()) return kExitBadInput;
    return runner.Run(scenario);
}

// Commands run as they are read. The outcome of Execute is ignored, so a failed tap does not end
// the session as it would end a scenario; the failure still counts in the code that Finish
// returns.
int RunShell(const content::GameContent& game, std::istream& in, RunOptions options, std::ostream& out,
             std::ostream& err) {
    Runner runner(game, std::move(options), out, err);
    if (!runner.Start()) return kExitBadInput;
    const std::string file = "<stdin>";
    bool badLine = false;
    std::string text;
    // Blank lines and comments are counted too, so a reported number matches the line the user
    // typed.
    for (int line = 1; std::getline(in, text); ++line) {
        // The trimmed view is for the quit test alone; the parser gets the untouched text.
        // Stripping '\r' lets "quit" match in input with Windows line ends.
        std::string_view word = text;
        while (!word.empty() && (word.front() == ' ' || word.front() == '\t'))
            word.remove_prefix(1);
        while (!word.empty() && (word.back() == ' ' || word.back() == '\t' || word.back() == '\r'))
            word.remove_suffix(1);
        if (word == "quit" || word == "exit") break;
        auto parsed = ScenarioParser::ParseLine(text, line);
        if (parsed.error) {
            err << file << ':' << line << ": " << *parsed.error << '\n';
            badLine = true;
            continue;
        }
        // Neither an error nor a command: the line holds nothing to run.
        if (!parsed.command) continue;
        runner.Execute(*parsed.command, file);
        // Flushed after each command, so a program driving the shell through a pipe can read the
        // result before it sends the next line.
        out.flush();
    }
    int code = runner.Finish();
    // One bad line outweighs the code of Finish: a typo plus a failed expectation gives
    // kExitBadInput.
    return badLine ? kExitBadInput : code;
}

namespace {

// The raw option values of one subcommand. The parser keeps references to these fields, so an
// instance must stay where it is until parsing is over. The Option pointers belong to the parser
// and are null until AddRunOptions sets them.
struct CliOptions {
    RunOptions run;
    std::string scenario;
    std::string saveDir;
    bool fresh = false;
    // Text until Finalize, which does its own check of signs and of the 64-bit range.
    std::string seed;
    CLI::Option* seedOption = nullptr;
    CLI::Option* saveDirOption = nullptr;
};

void AddRunOptions(CLI::App& app, CliOptions& o) {
    auto* saveDir = app.add_option("--save-dir", o.saveDir, "Use this save directory and keep it");
    o.saveDirOption = saveDir;
    auto* fresh =
        app.add_flag("--fresh", o.fresh,
                     "Start from an empty save in a new temporary directory (removed after)");
    // The parser itself rejects the two together, so Finalize need not decide between them.
    saveDir->excludes(fresh);
    o.seedOption = app.add_option("--seed", o.seed,
                                  "Seed of the engine's random source and of the ad simulation "
                                  "(0 to 18446744073709551615)");
    app.add_option("--trace", o.run.tracePath,
                   "Write every scene load, log line, event, save and expectation as JSON lines");
    app.add_option("--ads-config", o.run.adsConfigPath, "JSON configuration of the ads stand-in")
        ->check(CLI::ExistingFile);
    app.add_option("--remote-config", o.run.remoteConfigPath,
                   "JSON server file of the remote configuration")
        ->check(CLI::ExistingFile);
    app.add_option("--analytics-keys", o.run.analyticsKeysPath,
                   "JSON file with the design analytics keys (gameKey, secretKey); never logged")
        ->check(CLI::ExistingFile);
    app.add_option("--dt", o.run.dt, "Simulated seconds per frame (default 1/60)");
    app.add_option("--max-seconds", o.run.maxSeconds,
                   "Stop as failed after this much simulated time (default 600)");
    app.add_flag("--profile", o.run.profile,
                 "Report frame cost p50/p99/max, heap allocations per frame and simulated seconds "
                 "per wall second");
    app.add_flag("--quiet", o.run.quiet, "Print only failures and the summary");
    app.add_flag("--trace-hash", o.run.traceHash,
                 "Print a hash of the trace (save directory left out) in the summary: equal runs, "
                 "equal hashes, in every build");
}

// False with the reason on err for values the option parser lets through.
bool Finalize(CliOptions& o, std::ostream& err) {
    // An option given as "" and one left out both leave saveDir empty; count() tells them apart.
    if (o.saveDirOption && o.saveDirOption->count() > 0 && o.saveDir.empty()) {
        // An empty value would fall back to the player's own save directory.
        err << "citydrive: --save-dir needs a directory\n";
        return false;
    }
    if (o.seedOption && o.seedOption->count() > 0) {
        std::uint64_t seed = 0;
        const char* first = o.seed.data();
        const char* last = first + o.seed.size();
        // from_chars stops at the first character that is no digit, so "42" ends at last and
        // passes while "42x" stops early and fails. 18446744073709551616 is one above the range
        // and sets ec.
        auto [end, ec] = std::from_chars(first, last, seed);
        if (o.seed.empty() || o.seed.front() == '-' || o.seed.front() == '+' ||
            ec != std::errc() || end != last) {
            err << "citydrive: --seed must be a whole number from 0 to 18446744073709551615, not \""
                << o.seed << "\"\n";
            return false;
        }
        // Without --seed this stays unset: Runner then seeds the engine with 1 and leaves the seed
        // of the ad simulation as it is.
        o.run.seed = seed;
    }
    // With neither option given, run.save keeps its default.
    if (o.fresh)
        o.run.save = RunOptions::Save::Fresh;
    else if (!o.saveDir.empty()) {
        o.run.save = RunOptions::Save::Directory;
        o.run.saveDirectory = o.saveDir;
    }
    return true;
}

// The text of a scenario file, or nullopt (said on err).
std::optional<std::string> ReadScenarioFile(const std::string& path, std::ostream& err) {
    std::error_code ec;
    std::ifstream file(path);
    // Opening a directory as a stream succeeds on some platforms, hence the extra test for a
    // regular file. With ec passed, a missing path gives false rather than an exception.
    if (!std::filesystem::is_regular_file(path, ec) || !file) {
        err << "citydrive: cannot read the scenario \"" << path << "\"\n";
        return std::nullopt;
    }
    std::stringstream text;
    // An empty file inserts no characters and sets failbit on text, but str() still returns the
    // empty string, so it counts as read.
    text << file.rdbuf();
    return text.str();
}

}  // namespace

// allocationCount may be null; the Runner tests it before each use and then reports no allocation
// figures.
int Main(int argc, const char* const* argv, const content::GameContent& game, std::istream& in,
         std::ostream& out, std::ostream& err, std::uint64_t (*allocationCount)()) {
    CLI::App cli{
        "citydrive: plays the game headless from a scenario and shows what happened, in simulated "
        "time.",
        "citydrive"};
    // Exactly one subcommand is required, which is why the code after the shell and serve branches
    // can take it for granted that "run" was chosen.
    cli.require_subcommand(1);
    cli.footer(LanguageHelp());

    CliOptions runOptions;
    auto* run = cli.add_subcommand(
        "run", "Play a scenario file; without one, the built-in default play-through");
    run->add_option("SCENARIO", runOptions.scenario, "Scenario file");
    AddRunOptions(*run, runOptions);
    run->footer(LanguageHelp());

    CliOptions shellOptions;
    auto* shell =
        cli.add_subcommand("shell", "Run the scenario language line by line from standard input");
    AddRunOptions(*shell, shellOptions);
    shell->footer(LanguageHelp());

    CliOptions serveRunOptions;
    ServeOptions serveOptions;
    auto* serve = cli.add_subcommand(
        "serve",
        "Play the game in real time in a browser page (world in 3D, HUD as buttons); with a "
        "scenario, it plays first and then hands over");
    serve->add_option("SCENARIO", serveRunOptions.scenario, "Scenario file to play first");
    AddRunOptions(*serve, serveRunOptions);
    serve->add_option("--host", serveOptions.host,
                      "Address to listen on (default 127.0.0.1; any other is reachable from the "
                      "network, and serve says so)");
    serve->add_option("--port", serveOptions.port, "Port to listen on (default 8080; 0 takes a free one)")
        ->check(CLI::Range(0, 65535));
    serve->add_option("--hand-over-at", serveOptions.handOverAt,
                      "Scenario line from which the player has the controls (default: its end)")
        ->check(CLI::PositiveNumber);
    serve->add_option("--stop-after", serveOptions.stopAfter,
                      "Stop by itself after this many wall seconds (default: when interrupted)")
        ->check(CLI::NonNegativeNumber);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // A request for help arrives as an exception too, with code 0. The parser's own error
        // codes are folded into kExitBadInput to keep to the exit codes of this program.
        int code = cli.exit(e, out, err);
        return code == 0 ? kExitOk : kExitBadInput;
    }

    if (shell->parsed()) {
        if (!Finalize(shellOptions, err)) return kExitBadInput;
        shellOptions.run.allocationCount = allocationCount;
        return RunShell(game, in, shellOptions.run, out, err);
    }

    if (serve->parsed()) {
        if (!Finalize(serveRunOptions, err)) return kExitBadInput;
        serveRunOptions.run.allocationCount = allocationCount;
        // Copied after Finalize and after the counter is set; an earlier copy would lack the seed
        // and the save choice.
        serveOptions.run = serveRunOptions.run;
        // Stays empty when no scenario was named. A bad scenario returns before Serve is called.
        std::optional<Scenario> scenario;
        if (!serveRunOptions.scenario.empty()) {
            const auto text = ReadScenarioFile(serveRunOptions.scenario, err);
            if (!text) return kExitBadInput;
            std::vector<ParseError> errors;
            scenario = ScenarioParser::Parse(*text, serveRunOptions.scenario, errors);
            if (!errors.empty()) {
                for (const auto& e : errors)
                    err << serveRunOptions.scenario << ':' << e.line << ": " << e.message << '\n';
                return kExitBadInput;
            }
        }
        return Serve(game, scenario, serveOptions, out, err);
    }

    if (!Finalize(runOptions, err)) return kExitBadInput;
    runOptions.run.allocationCount = allocationCount;
    // Without a file the scenario compiled into the game content is played, under its own name in
    // messages.
    if (runOptions.scenario.empty()) {
        if (game.defaultScenario.empty()) {
            err << "citydrive: this build has no default play-through; name a scenario file\n";
            return kExitBadInput;
        }
        return RunScenarioText(game, game.defaultScenario, game.defaultScenarioName,
                               runOptions.run, out, err);
    }
    const auto text = ReadScenarioFile(runOptions.scenario, err);
    if (!text) return kExitBadInput;
    return RunScenarioText(game, *text, runOptions.scenario, runOptions.run, out, err);
}

}  // namespace app
