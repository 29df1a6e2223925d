/*
 * Turns scenario text into Command records, one per line, and collects a message for each line
 * that cannot be read instead of stopping at the first. Parse cuts the text at newlines; ParseLine
 * has Split make words and ParseCommand choose the command by the first one; wait-until and expect
 * pass the same Words object on to ParseCondition. That object holds the read position and the
 * name put in messages, so words must be requested in the order they are written. Helpers reject a
 * line by throwing BadLine, which ParseLine turns into an error. Paths, scenes and files are taken
 * as text and not looked up here.
 */
#include "app/ScenarioParser.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "app/TextUtil.h"
#include "engine/core/Clock.h"
#include "engine/input/KeyCode.h"

namespace app {

// These spellings are also the input syntax: ToCompareOp recognises an operator by comparing a
// word with the texts returned here, so changing one changes what scenarios may contain.
const char* CompareOpText(CompareOp op) {
    switch (op) {
        case CompareOp::Equal:
            return "==";
        case CompareOp::NotEqual:
            return "!=";
        case CompareOp::Less:
            return "<";
        case CompareOp::LessEqual:
            return "<=";
        case CompareOp::Greater:
            return ">";
        case CompareOp::GreaterEqual:
            return ">=";
    }
    // Reached only by a value outside the enum. The switch has no default, and a function that
    // returns a value must not run off its end.
    return "==";
}

// The same words are accepted after event and no-event, but ParseCondition spells them out itself,
// so a new service has to be added in both places.
const char* AnalyticsServiceName(AnalyticsService service) {
    switch (service) {
        case AnalyticsService::Custom:
            return "custom";
        case AnalyticsService::Ga:
            return "ga";
        case AnalyticsService::Firebase:
            return "firebase";
    }
    return "custom";
}

namespace {

// Thrown from any depth of the parsing helpers and caught in ParseLine, so the helpers need no
// error returns. It carries no line number; Parse adds that when it stores the error.
struct BadLine {
    std::string message;
};

// The quoted flag must travel with the text, because quoting is what separates "5" the string from
// 5 the number, and a name from a keyword.
struct Word {
    std::string text;
    bool quoted = false;
    // A quoted word never matches a keyword, so an argument that happens to be spelled like an
    // option, such as "timeout", can still be written by quoting it.
    bool Is(std::string_view bare) const { return !quoted && text == bare; }
};

// Returns a copy and not a view because callers pass temporaries, such as the result of substr,
// which are gone after the call.
std::string Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return std::string(s);
}

// Splits a line into words; the comment and the text before it are returned apart.
std::vector<Word> Split(std::string_view line, std::string& source) {
    std::vector<Word> words;
    std::size_t i = 0;
    // Stays at the line's length unless a comment is found, so the source text below is then the
    // whole line.
    std::size_t end = line.size();
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Seen only where a word would start, so # opens a comment after a blank but is an
        // ordinary character inside a word or quotes: a#b is one word, while a #b is the word a
        // and a comment.
        if (c == '#') {
            end = i;
            break;
        }
        Word w;
        if (c == '"') {
            // Set before the text is read, so "" still produces a word, with empty text. Bare
            // words have at least one character, which makes quoting the one way to write an empty
            // argument.
            w.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char q = line[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                if (q == '\\') {
                    // A backslash as the last character leaves closed false, so the line is
                    // reported as unclosed quoted text instead of reading past the end.
                    if (i >= line.size()) break;
                    char e = line[i++];
                    if (e != '"' && e != '\\')
                        throw BadLine{std::string("unknown escape \\") + e + " in quoted text"};
                    w.text += e;
                } else {
                    w.text += q;
                }
            }
            if (!closed) throw BadLine{"quoted text is not closed"};
            // Without this check "a"b would split into two words, a and b, although no blank
            // stands between them.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                throw BadLine{"a quoted word must be followed by a blank"};
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                w.text += line[i++];
        }
        words.push_back(std::move(w));
    }
    // Cuts off the comment, then the blanks around what is left: from the line "  wait 2   #
    // settle" the source becomes "wait 2". ParseCommand relies on the command name standing at the
    // very start of it.
    std::string_view kept = line.substr(0, end);
    while (!kept.empty() && (kept.back() == ' ' || kept.back() == '\t' || kept.back() == '\r'))
        kept.remove_suffix(1);
    while (!kept.empty() && (kept.front() == ' ' || kept.front() == '\t')) kept.remove_prefix(1);
    source = std::string(kept);
    return words;
}

std::optional<double> ToNumber(std::string_view s) {
    return ParseNumber(s);
}

template <class T>
std::optional<T> ToInteger(std::string_view s) {
    // from_chars skips no blanks, takes no leading plus and reports overflow. Comparing p with the
    // end refuses leftovers, so 12x fails although 12 was read, as do 1.5 and an empty text. For
    // an unsigned type a minus sign fails too.
    T v{};
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || p != s.data() + s.size()) return std::nullopt;
    return v;
}

// The words of one line after the command name, consumed left to right.
class Words {
public:
    // Takes over the vector, and Next returns references into it. Reading only moves pos_, so a
    // reference stays valid while this object lives and the words are not cut by
    // TakeTrailingTimeout.
    Words(std::vector<Word> words, std::string command)
        : words_(std::move(words)), command_(std::move(command)) {}

    bool empty() const { return pos_ >= words_.size(); }
    std::size_t left() const { return words_.size() - pos_; }
    // Does not check the position: the caller must have seen that empty() is false.
    const Word& Peek() const { return words_[pos_]; }
    // The argument describes what is expected and is used only in the message, for example "wait
    // needs SECONDS". Callers that have just tested empty() pass an empty text, as it cannot be
    // shown.
    const Word& Next(std::string_view what) {
        if (empty()) throw BadLine{command_ + " needs " + std::string(what)};
        return words_[pos_++];
    }
    // Also reads the steering radius and speed, which thereby get the same rules: a bare number,
    // not negative, and within the range of the engine clock. Zero passes, so callers that need
    // more than zero test for it themselves.
    double Seconds(std::string_view what) {
        const Word& w = Next(what);
        auto v = ToNumber(w.text);
        if (!v || w.quoted)
            throw BadLine{command_ + ": " + Quote(w.text) + " is not a number of seconds"};
        if (*v < 0) throw BadLine{command_ + ": " + std::string(what) + " must not be negative"};
        // The tick count is only tested, not kept; the command stores seconds. Testing now ties a
        // number too large for the clock to its line in the scenario.
        if (!engine::CheckedSecondsToTicks(*v))
            throw BadLine{command_ + ": " + w.text + " is out of range (at most 1e9)"};
        return *v;
    }
    // Called when a command has read what it understands, so a surplus word is an error and not
    // ignored: "pause now" is refused because of now.
    void Done() {
        if (!empty()) throw BadLine{command_ + ": unexpected " + Quote(words_[pos_].text)};
    }
    // Drops a trailing "timeout SECONDS" and returns it.
    std::optional<double> TakeTrailingTimeout() {
        // Looks from the end of the line, since the condition in front has a varying number of
        // words. In "wait-until scene Main timeout 5" the last two words are removed and 5 is
        // returned, leaving scene and Main to be read.
        if (words_.size() - pos_ >= 2 && words_[words_.size() - 2].Is("timeout")) {
            // A separate one-word reader gives messages the name "wait-until timeout" and leaves
            // the position of this object alone.
            Words tail({words_.back()}, command_ + " timeout");
            double t = tail.Seconds("SECONDS");
            words_.resize(words_.size() - 2);
            return t;
        }
        // A bare timeout as the last word is taken for an option that lacks its number, even where
        // a name could stand. A scene of that name has to be quoted.
        if (!empty() && words_.back().Is("timeout"))
            throw BadLine{command_ + ": timeout needs SECONDS"};
        return std::nullopt;
    }
    const std::string& command() const { return command_; }
    // Names the part being read in later messages.
    void SetCommand(std::string command) { command_ = std::move(command); }

private:
    std::vector<Word> words_;
    std::size_t pos_ = 0;
    std::string command_;
};

// Used only to suggest a spelling for an unknown command. ParseCommand does not read it, so a new
// command goes into both.
const std::vector<std::string>& CommandNames() {
    static const std::vector<std::string> names{
        "seed",    "pref",     "load",    "wait",    "wait-frames", "wait-until",
        "mark",    "tap",      "press",   "release", "key",         "axis",
        "walk-to", "drive-to", "network", "pause",   "resume",      "expect",
        "slider",  "device", "ads-config", "ads", "remote-config", "ad", "clock",
        "pointer", "drag", "restart",
    };
    return names;
}

// The counterpart for ParseCondition, again used for suggestions only. The message for a missing
// condition there has its own written list, which also needs a new name.
const std::vector<std::string>& ConditionNames() {
    static const std::vector<std::string> names{
        "mode", "active", "inactive", "text", "pref", "event", "no-event", "log", "scene", "height",
        "ad", "banner", "rewards", "speed", "sound", "distance", "animator", "skybox", "count", "gone",
        "quality", "url", "quit", "volume", "operable", "inoperable", "camera", "alpha", "fill",
    };
    return names;
}

std::string Suggestion(std::string_view word, const std::vector<std::string>& names) {
    // The closest name may still be far off, so the distance is limited to 2 edits or a third of
    // the word's length, whichever is more: 2 for a word of 4 letters, 4 for one of 12. Beyond
    // that the result is empty and the error message simply ends without a hint.
    std::string best = Closest(word, names);
    if (best.empty() || EditDistance(word, best) > std::max<std::size_t>(2, word.size() / 3))
        return {};
    return " (did you mean " + Quote(best) + "?)";
}

std::optional<CompareOp> ToCompareOp(const Word& w) {
    // A quoted "==" is text, not an operator.
    if (w.quoted) return std::nullopt;
    for (CompareOp op : {CompareOp::Equal, CompareOp::NotEqual, CompareOp::Less,
                         CompareOp::LessEqual, CompareOp::Greater, CompareOp::GreaterEqual})
        if (w.text == CompareOpText(op)) return op;
    return std::nullopt;
}

// Text for messages only. The test is IsFullScreenFormat below, so a new format must be added to
// both.
constexpr const char* kFullScreenFormats = "interstitial, rewarded, rewardedInterstitial, appOpen";

bool IsFullScreenFormat(std::string_view name) {
    return name == "interstitial" || name == "rewarded" || name == "rewardedInterstitial" ||
           name == "appOpen";
}

std::string Path(Words& words) {
    const Word& w = words.Next("an object PATH");
    // Can only happen when the path is written as "", because a bare word is never empty.
    if (w.text.empty()) throw BadLine{words.command() + ": the object path is empty"};
    return w.text;
}

CompareOp Operator(Words& args, const std::string& kind) {
    const Word& op = args.Next("an operator (== != < <= > >=)");
    auto parsed = ToCompareOp(op);
    if (!parsed) throw BadLine{kind + ": " + Quote(op.text) + " is not an operator (== != < <= > >=)"};
    return *parsed;
}

// Returns the text as written and not the number, because Condition keeps its value as a Literal.
// A caller may convert the result again without testing it, as the same conversion has succeeded
// here.
std::string Number(Words& args, const std::string& kind, const char* what) {
    const Word& value = args.Next(what);
    if (value.quoted || !ToNumber(value.text))
        throw BadLine{kind + ": expected " + what + ", got " + Quote(value.text)};
    return value.text;
}

// Reads one condition and leaves surplus words in args for the Done call at the end of
// ParseCommand. The source is the text of the condition alone, without the command name or the
// timeout.
Condition ParseCondition(Words& args, std::string source) {
    Condition c;
    c.source = std::move(source);
    const Word& head =
        args.Next("a CONDITION (mode, active, inactive, text, pref, event, no-event, log, scene, "
                  "height, speed, sound, distance, animator, skybox, ad, banner, rewards, count, gone, "
                  "quality, url, quit, volume, operable, inoperable, camera, alpha, fill)");
    const std::string kind = head.text;
    // From here on messages name the condition instead of the command: "expect mode" with nothing
    // after it gives "mode needs a PLAYERSTATUS". The final Done call uses this name as well.
    args.SetCommand(kind);
    if (head.Is("mode")) {
        c.kind = Condition::Kind::Mode;
        c.subject = args.Next("a PLAYERSTATUS").text;
    } else if (head.Is("active") || head.Is("inactive")) {
        c.kind = head.Is("active") ? Condition::Kind::Active : Condition::Kind::Inactive;
        c.subject = Path(args);
    } else if (head.Is("text")) {
        c.kind = Condition::Kind::Text;
        c.subject = Path(args);
        const Word& op = args.Next("== or != and the expected text");
        auto parsed = ToCompareOp(op);
        // Text can be equal or different but has no order here, so < and its kin are refused
        // although ToCompareOp knows them.
        if (!parsed || (*parsed != CompareOp::Equal && *parsed != CompareOp::NotEqual))
            throw BadLine{"text: expected == or != after the path, got " + Quote(op.text)};
        c.op = *parsed;
        const Word& value = args.Next("the expected text");
        c.value = {value.text, value.quoted};
    } else if (head.Is("pref")) {
        c.kind = Condition::Kind::Pref;
        const Word& key = args.Next("a KEY");
        c.subject = key.text;
        const Word& op = args.Next("an operator (== != < <= > >=)");
        auto parsed = ToCompareOp(op);
        if (!parsed)
            throw BadLine{"pref: " + Quote(op.text) + " is not an operator (== != < <= > >=)"};
        c.op = *parsed;
        const Word& value = args.Next("a VALUE");
        c.value = {value.text, value.quoted};
        // Equality accepts any literal, quoted or bare, but an order needs a bare number: pref
        // coins >= 10 passes, while pref coins >= "10" is refused.
        if ((c.op != CompareOp::Equal && c.op != CompareOp::NotEqual) &&
            (value.quoted || !ToNumber(value.text)))
            throw BadLine{std::string("pref: ") + CompareOpText(c.op) + " needs a number, got " +
                          Quote(value.text)};
    } else if (head.Is("event") || head.Is("no-event")) {
        c.kind = head.Is("event") ? Condition::Kind::Event : Condition::Kind::NoEvent;
        const Word& service = args.Next("a SERVICE (custom, ga, firebase) and a NAME");
        if (service.Is("custom"))
            c.service = AnalyticsService::Custom;
        else if (service.Is("ga"))
            c.service = AnalyticsService::Ga;
        else if (service.Is("firebase"))
            c.service = AnalyticsService::Firebase;
        else
            throw BadLine{kind + ": " + Quote(service.text) +
                          " is not a service (custom, ga, firebase)"};
        c.subject = args.Next("an event NAME").text;
        // Takes all remaining words as fields, so nothing may follow an event condition. For
        // wait-until the timeout has to be removed before this loop runs, or it would be refused
        // as a field.
        while (!args.empty()) {
            const Word& field = args.Next("");
            // The first = separates key and value, so a=b=c gives key a and value b=c. An empty
            // value is accepted, an empty key is not. Quoting the whole field, as in "title=two
            // words", allows blanks in the value.
            auto eq = field.text.find('=');
            if (eq == std::string::npos || eq == 0)
                throw BadLine{kind + ": expected KEY=VALUE, got " + Quote(field.text)};
            std::string value = field.text.substr(eq + 1);
            // KEY="two words" arrives as a bare word; strip the quotes it kept.
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            c.fields.emplace_back(field.text.substr(0, eq), std::move(value));
        }
    } else if (head.Is("log")) {
        c.kind = Condition::Kind::Log;
        c.subject = args.Next("the TEXT of a log line").text;
        // An empty string is part of every text, so it could not tell one log line from another.
        if (c.subject.empty()) throw BadLine{"log: the text is empty"};
    } else if (head.Is("scene")) {
        c.kind = Condition::Kind::Scene;
        c.subject = args.Next("a scene NAME").text;
    } else if (head.Is("height") || head.Is("quality") || head.Is("volume")) {
        c.kind = head.Is("height")    ? Condition::Kind::Height
                 : head.Is("quality") ? Condition::Kind::Quality
                                      : Condition::Kind::Volume;
        // Only height concerns an object; quality and volume go straight to the operator: "height
        // Player > 1.5", but "volume >= 0.5".
        if (c.kind == Condition::Kind::Height) c.subject = Path(args);
        const char* unit = c.kind == Condition::Kind::Height    ? "METRES"
                           : c.kind == Condition::Kind::Quality ? "a LEVEL"
                                                                : "a VOLUME";
        const Word& op = args.Next(std::string("an operator (== != < <= > >=) and ") + unit);
        auto parsed = ToCompareOp(op);
        if (!parsed)
            throw BadLine{kind + ": " + Quote(op.text) + " is not an operator (== != < <= > >=)"};
        c.op = *parsed;
        const Word& value = args.Next(unit);
        if (value.quoted || !ToNumber(value.text))
            throw BadLine{kind + ": expected a number" +
                          (c.kind == Condition::Kind::Height ? " of metres" : "") + ", got " +
                          Quote(value.text)};
        c.value = {value.text, false};
    } else if (head.Is("camera") || head.Is("alpha") || head.Is("fill")) {
        c.kind = head.Is("camera")  ? Condition::Kind::Camera
                 : head.Is("alpha") ? Condition::Kind::Alpha
                                    : Condition::Kind::Fill;
        c.subject = Path(args);
        if (c.kind == Condition::Kind::Camera) {
            // One condition covers two measurements, and the chosen word is stored in other:
            // "camera Main yaw < 90" gives subject Main, other yaw, operator < and value 90. Alpha
            // and fill have a single measurement and skip this word.
            const Word& what = args.Next("fov or yaw");
            if (!what.Is("fov") && !what.Is("yaw"))
                throw BadLine{"camera: expected fov or yaw after the path, got " + Quote(what.text)};
            c.other = what.text;
        }
        c.op = Operator(args, kind);
        c.value = {Number(args, kind, "a number"), false};
    } else if (head.Is("url")) {
        c.kind = Condition::Kind::Url;
        c.subject = args.Next("the TEXT of an opened address").text;
        if (c.subject.empty()) throw BadLine{"url: the text is empty"};
    } else if (head.Is("quit")) {
        c.kind = Condition::Kind::Quit;
    } else if (head.Is("operable") || head.Is("inoperable")) {
        c.kind = head.Is("operable") ? Condition::Kind::Operable : Condition::Kind::Inoperable;
        c.subject = Path(args);
    } else if (head.Is("count")) {
        c.kind = Condition::Kind::Count;
        c.subject = args.Next("a TAG").text;
        if (c.subject.empty()) throw BadLine{"count: the tag is empty"};
        c.op = Operator(args, "count");
        c.value = {Number(args, "count", "a NUMBER of objects"), false};
        // The default holds unless within follows. "count Coin >= 3" uses it, while "count Coin >=
        // 3 within 20" sets the radius to 20.
        c.radius = ScenarioParser::kCountRadius;
        if (!args.empty()) {
            const Word& within = args.Next("");
            if (!within.Is("within")) throw BadLine{"count: expected within METRES, got " + Quote(within.text)};
            // The result is used without a test because Number has already thrown if the text does
            // not convert.
            c.radius = *ToNumber(Number(args, "count", "METRES after within"));
            // Written as a negated > so that a NaN, for which each comparison is false, would be
            // refused along with zero and negative numbers.
            if (!(c.radius > 0)) throw BadLine{"count: within needs a positive distance"};
        }
    } else if (head.Is("gone")) {
        c.kind = Condition::Kind::Gone;
        c.subject = Path(args);
    } else if (head.Is("ad")) {
        c.kind = Condition::Kind::Ad;
        c.subject = args.Next("a FORMAT (" + std::string(kFullScreenFormats) + ")").text;
        if (!IsFullScreenFormat(c.subject))
            throw BadLine{"ad: " + Quote(c.subject) + " is not a full-screen format (" +
                          kFullScreenFormats + ")"};
        const Word& state = args.Next("loaded or showing");
        if (!state.Is("loaded") && !state.Is("showing"))
            throw BadLine{"ad: expected loaded or showing, got " + Quote(state.text)};
        c.value = {state.text, false};
    } else if (head.Is("banner")) {
        c.kind = Condition::Kind::Banner;
        c.subject = args.Next("a banner NAME (first, second, medium)").text;
        if (c.subject != "first" && c.subject != "second" && c.subject != "medium")
            throw BadLine{"banner: " + Quote(c.subject) + " is not a banner (first, second, medium)"};
        const Word& state = args.Next("visible or hidden");
        if (!state.Is("visible") && !state.Is("hidden"))
            throw BadLine{"banner: expected visible or hidden, got " + Quote(state.text)};
        c.value = {state.text, false};
    } else if (head.Is("rewards")) {
        c.kind = Condition::Kind::Rewards;
        const Word& op = args.Next("an operator (== != < <= > >=) and a number N");
        auto parsed = ToCompareOp(op);
        if (!parsed)
            throw BadLine{"rewards: " + Quote(op.text) + " is not an operator (== != < <= > >=)"};
        c.op = *parsed;
        const Word& value = args.Next("a number N");
        // Rewards are counted in whole numbers, so 2.5 is refused here, while the measured
        // quantities such as speed and distance accept fractions.
        if (value.quoted || !ToInteger<int>(value.text))
            throw BadLine{"rewards: expected a whole number, got " + Quote(value.text)};
        c.value = {value.text, false};
    } else if (head.Is("speed")) {
        c.kind = Condition::Kind::Speed;
        const Word& op = args.Next("an operator (== != < <= > >=) and KMH");
        auto parsed = ToCompareOp(op);
        if (!parsed)
            throw BadLine{"speed: " + Quote(op.text) + " is not an operator (== != < <= > >=)"};
        c.op = *parsed;
        const Word& value = args.Next("KMH");
        if (value.quoted || !ToNumber(value.text))
            throw BadLine{"speed: expected a number of km/h, got " + Quote(value.text)};
        c.value = {value.text, false};
    } else if (head.Is("sound")) {
        c.kind = Condition::Kind::Sound;
        c.subject = Path(args);
        const Word& state = args.Next("playing or stopped");
        if (!state.Is("playing") && !state.Is("stopped"))
            throw BadLine{"sound: expected playing or stopped, got " + Quote(state.text)};
        c.value = {state.text, false};
    } else if (head.Is("distance")) {
        c.kind = Condition::Kind::Distance;
        c.subject = Path(args);
        c.other = Path(args);
        const Word& op = args.Next("an operator (== != < <= > >=) and METRES");
        auto parsed = ToCompareOp(op);
        if (!parsed)
            throw BadLine{"distance: " + Quote(op.text) + " is not an operator (== != < <= > >=)"};
        c.op = *parsed;
        const Word& value = args.Next("METRES");
        if (value.quoted || !ToNumber(value.text))
            throw BadLine{"distance: expected a number of metres, got " + Quote(value.text)};
        c.value = {value.text, false};
    } else if (head.Is("animator")) {
        c.kind = Condition::Kind::Animator;
        c.subject = Path(args);
        c.other = args.Next("a PARAMETER name").text;
        if (c.other.empty()) throw BadLine{"animator: the parameter name is empty"};
        const Word& op = args.Next("an operator (== != < <= > >=) and a VALUE");
        auto parsed = ToCompareOp(op);
        if (!parsed)
            throw BadLine{"animator: " + Quote(op.text) + " is not an operator (== != < <= > >=)"};
        c.op = *parsed;
        const Word& value = args.Next("a VALUE");
        // The bare words true and false stand beside numbers because an animator parameter can be
        // a bool. The word is kept as text, so whoever evaluates the condition has to tell the two
        // cases apart.
        if (value.quoted || (!ToNumber(value.text) && value.text != "true" && value.text != "false"))
            throw BadLine{"animator: expected a number, true or false, got " + Quote(value.text)};
        c.value = {value.text, false};
    } else if (head.Is("skybox")) {
        c.kind = Condition::Kind::Skybox;
        c.subject = args.Next("a skybox material NAME").text;
    } else {
        throw BadLine{"unknown condition " + Quote(kind) + Suggestion(kind, ConditionNames())};
    }
    return c;
}

// "radius R" and "timeout T" in any order.
void ParseSteering(Words& words, Command& c, double radius, double timeout) {
    // The path comes first and is required; the defaults are then overwritten by the options. When
    // an option is repeated, the last one counts.
    c.target = Path(words);
    c.radius = radius;
    c.timeout = timeout;
    while (!words.empty()) {
        const Word& option = words.Next("");
        if (option.Is("radius")) {
            c.radius = words.Seconds("a RADIUS");
            // Seconds lets zero through, so it is refused here; a timeout of 0 is accepted.
            if (c.radius <= 0) throw BadLine{words.command() + ": radius must be above 0"};
        } else if (option.Is("timeout")) {
            c.timeout = words.Seconds("SECONDS");
        } else if (option.Is("through") && c.kind == CommandKind::DriveTo) {
            // A flag without a value: "drive-to Gate through radius 8" sets through, then reads 8
            // as the radius. In a walk-to line the same word reaches the error below.
            c.through = true;
        } else if (option.Is("speed") && c.kind == CommandKind::DriveTo) {
            c.holdKmh = words.Seconds("KMH");
            if (c.holdKmh <= 0) throw BadLine{words.command() + ": speed must be above 0"};
        } else {
            throw BadLine{words.command() + ": unexpected " + Quote(option.text) +
                          (c.kind == CommandKind::DriveTo ? " (options: radius R, timeout T, speed KMH, through)"
                                                          : " (options: radius R, timeout T)")};
        }
    }
}

Command ParseCommand(std::vector<Word> all, std::string source, int line) {
    Command c;
    c.line = line;
    // Copied and not moved, because wait-until and expect still cut their condition's text out of
    // source further down.
    c.source = source;
    // A copy, since the next line erases the first element. The name below refers to this copy and
    // stays valid after the vector is moved into Words.
    const Word head = all.front();
    all.erase(all.begin());
    const std::string& name = head.text;
    Words words(std::move(all), name);
    // Needed as well for cutting the condition text later: that skips name.size() characters of
    // the source, which fits only if the name is written without quotes.
    if (head.quoted) throw BadLine{"a command name is never quoted"};

    if (name == "seed") {
        c.kind = CommandKind::Seed;
        const Word& w = words.Next("a number N");
        auto v = ToInteger<std::uint64_t>(w.text);
        if (!v) throw BadLine{"seed: " + Quote(w.text) + " is not a whole number"};
        c.count = *v;
    } else if (name == "pref") {
        c.kind = CommandKind::Pref;
        const Word& type = words.Next("a type (int, float, string), a KEY and a VALUE");
        if (type.Is("int"))
            c.prefType = PrefType::Int;
        else if (type.Is("float"))
            c.prefType = PrefType::Float;
        else if (type.Is("string"))
            c.prefType = PrefType::String;
        else
            throw BadLine{"pref: the type must be int, float or string, got " + Quote(type.text)};
        const Word& key = words.Next("a KEY and a VALUE");
        if (key.text.empty()) throw BadLine{"pref: the key is empty"};
        c.target = key.text;
        const Word& value = words.Next("a VALUE");
        c.value = {value.text, value.quoted};
        // Limits the value to 32 bits: 2147483647 passes, 2147483648 is refused, and so is 1.0,
        // since the whole word must be an integer.
        if (c.prefType == PrefType::Int && (value.quoted || !ToInteger<std::int32_t>(value.text)))
            throw BadLine{"pref: " + Quote(value.text) + " is not an int"};
        if (c.prefType == PrefType::Float && (value.quoted || !ToNumber(value.text)))
            throw BadLine{"pref: " + Quote(value.text) + " is not a float"};
        // Numbers are read as double, which reaches far beyond float: 1e39 is a valid double but
        // above the float maximum of about 3.4e38. The test must follow the one above, which
        // ensures that the conversion has a value.
        if (c.prefType == PrefType::Float &&
            std::fabs(*ToNumber(value.text)) > std::numeric_limits<float>::max())
            throw BadLine{"pref: " + value.text + " is out of the range of a float"};
    } else if (name == "load") {
        c.kind = CommandKind::Load;
        c.target = words.Next("a SCENE name or build index").text;
    } else if (name == "wait") {
        c.kind = CommandKind::Wait;
        c.number = words.Seconds("SECONDS");
    } else if (name == "wait-frames") {
        c.kind = CommandKind::WaitFrames;
        const Word& w = words.Next("a number of frames");
        auto v = ToInteger<std::uint64_t>(w.text);
        if (!v) throw BadLine{"wait-frames: " + Quote(w.text) + " is not a whole number of frames"};
        c.count = *v;
    } else if (name == "wait-until") {
        c.kind = CommandKind::WaitUntil;
        // Must run before ParseCondition, which reads from the left and does not know this option.
        auto timeout = words.TakeTrailingTimeout();
        c.timeout = timeout.value_or(ScenarioParser::kWaitUntilTimeout);
        std::string conditionText = source.substr(name.size());
        // The last "timeout" in the text is the option itself, as just a number follows it. In
        // text A == "timeout" timeout 5 the search finds the second one, so the quoted word stays
        // in the reported condition.
        if (timeout) conditionText = conditionText.substr(0, conditionText.rfind("timeout"));
        c.condition = ParseCondition(words, Trim(conditionText));
    } else if (name == "mark") {
        c.kind = CommandKind::Mark;
    } else if (name == "tap" || name == "press" || name == "release") {
        c.kind = name == "tap"     ? CommandKind::Tap
                 : name == "press" ? CommandKind::Press
                                   : CommandKind::Release;
        c.target = Path(words);
    } else if (name == "key") {
        c.kind = CommandKind::Key;
        const Word& action = words.Next("down, up or tap and a KEY");
        if (action.Is("down"))
            c.keyAction = KeyAction::Down;
        else if (action.Is("up"))
            c.keyAction = KeyAction::Up;
        else if (action.Is("tap"))
            c.keyAction = KeyAction::Tap;
        else
            throw BadLine{"key: expected down, up or tap, got " + Quote(action.text)};
        const Word& key = words.Next("a KEY");
        // The name is checked now so that a misspelt key is reported at its line, but the command
        // keeps the name and not the code.
        if (!engine::KeyCodeFromName(key.text))
            throw BadLine{"key: " + Quote(key.text) + " is not a key name"};
        c.target = key.text;
    } else if (name == "axis") {
        c.kind = CommandKind::Axis;
        c.target = words.Next("a NAME and a VALUE").text;
        const Word& value = words.Next("a VALUE (a number, or clear)");
        // Clear is recorded as on = false with number left at 0, so on must be looked at first:
        // "axis Horizontal 0" has the same number but on = true.
        if (value.Is("clear")) {
            c.on = false;
        } else {
            auto v = ToNumber(value.text);
            if (!v || value.quoted)
                throw BadLine{"axis: " + Quote(value.text) + " is not a number (or clear)"};
            c.number = *v;
        }
    } else if (name == "walk-to") {
        c.kind = CommandKind::WalkTo;
        ParseSteering(words, c, ScenarioParser::kWalkRadius, ScenarioParser::kWalkTimeout);
    } else if (name == "drive-to") {
        // Set before the call, because ParseSteering checks the kind to decide whether through and
        // speed are allowed.
        c.kind = CommandKind::DriveTo;
        ParseSteering(words, c, ScenarioParser::kDriveRadius, ScenarioParser::kDriveTimeout);
    } else if (name == "network") {
        c.kind = CommandKind::Network;
        const Word& w = words.Next("on or off");
        if (!w.Is("on") && !w.Is("off"))
            throw BadLine{"network: expected on or off, got " + Quote(w.text)};
        c.on = w.Is("on");
    } else if (name == "pause") {
        c.kind = CommandKind::Pause;
    } else if (name == "resume") {
        c.kind = CommandKind::Resume;
    } else if (name == "slider") {
        c.kind = CommandKind::Slider;
        c.target = Path(words);
        const Word& value = words.Next("a VALUE");
        auto v = ToNumber(value.text);
        if (!v || value.quoted) throw BadLine{"slider: " + Quote(value.text) + " is not a number"};
        c.number = *v;
    } else if (name == "device") {
        c.kind = CommandKind::DeviceMemory;
        const Word& memory = words.Next("memory and MB");
        if (!memory.Is("memory"))
            throw BadLine{"device: expected memory MB, got " + Quote(memory.text)};
        const Word& mb = words.Next("MB");
        // Read as a 32-bit integer, which a double holds exactly, so storing it in number loses
        // nothing.
        auto v = ToInteger<std::int32_t>(mb.text);
        if (!v || *v <= 0 || mb.quoted)
            throw BadLine{"device memory: " + Quote(mb.text) + " is not a whole number of megabytes above 0"};
        c.number = *v;
    } else if (name == "restart") {
        c.kind = CommandKind::Restart;
    } else if (name == "pointer") {
        c.kind = CommandKind::Pointer;
        // Captures words by reference, so each call consumes the next word; X must be read before
        // Y. Negative and fractional pixels are accepted.
        auto coordinate = [&](const char* what) {
            const Word& w = words.Next(what);
            auto v = ToNumber(w.text);
            if (!v || w.quoted) throw BadLine{"pointer: " + Quote(w.text) + " is not a number of pixels"};
            return *v;
        };
        // Looks ahead without consuming, since the first word may be an action or already the X
        // coordinate. "pointer 100 200" keeps the default Move, "pointer down 100 200" drops down
        // first, and up takes no coordinates, leaving x and y at 0.
        if (!words.empty() && words.Peek().Is("up")) {
            words.Next("");
            c.pointerAction = PointerAction::Up;
        } else {
            if (!words.empty() && words.Peek().Is("down")) {
                words.Next("");
                c.pointerAction = PointerAction::Down;
            }
            c.x = coordinate("X and Y (pixels), down X Y, or up");
            c.y = coordinate("Y (pixels)");
        }
    } else if (name == "drag") {
        c.kind = CommandKind::Drag;
        // Both arrays must keep the same order, as the name in a message belongs to the field
        // being filled: "drag 10 20 300 40" sets x 10, y 20, x2 300 and y2 40.
        double* points[] = {&c.x, &c.y, &c.x2, &c.y2};
        const char* names[] = {"X1", "Y1", "X2", "Y2"};
        for (int i = 0; i < 4; ++i) {
            const Word& w = words.Next(std::string(names[i]) + " (drag X1 Y1 X2 Y2 [seconds S] [on PATH])");
            auto v = ToNumber(w.text);
            if (!v || w.quoted) throw BadLine{"drag: " + Quote(w.text) + " is not a number of pixels"};
            *points[i] = *v;
        }
        // Set before the options so that a seconds option replaces it. The target stays empty when
        // there is no on PATH.
        c.number = ScenarioParser::kDragSeconds;
        while (!words.empty()) {
            const Word& option = words.Next("");
            if (option.Is("seconds")) {
                c.number = words.Seconds("SECONDS");
                if (c.number <= 0) throw BadLine{"drag: seconds must be above 0"};
            } else if (option.Is("on")) {
                c.target = Path(words);
            } else {
                throw BadLine{"drag: unexpected " + Quote(option.text) + " (options: seconds S, on PATH)"};
            }
        }
    } else if (name == "expect") {
        c.kind = CommandKind::Expect;
        // Takes no timeout: in "expect scene Main timeout 5" the word timeout is left over and the
        // Done call refuses it.
        c.condition = ParseCondition(words, Trim(source.substr(name.size())));
    } else if (name == "ads-config" || name == "remote-config") {
        c.kind = name == "ads-config" ? CommandKind::AdsConfig : CommandKind::RemoteConfig;
        c.target = words.Next("a FILE").text;
        if (c.target.empty()) throw BadLine{name + ": the file name is empty"};
    } else if (name == "ads") {
        c.kind = CommandKind::AdsSet;
        c.target = words.Next("a FORMAT, a KEY and a VALUE").text;
        // Banner is a valid format for settings but is not in the full-screen list, because the ad
        // condition must refuse it and leave banners to a condition of their own.
        if (!IsFullScreenFormat(c.target) && c.target != "banner")
            throw BadLine{"ads: " + Quote(c.target) + " is not a format (" +
                          std::string(kFullScreenFormats) + ", banner)"};
        // Only checked for being present and not empty. Whether the format has such a field is not
        // decided here, nor is the type of the value.
        c.key = words.Next("a KEY and a VALUE").text;
        if (c.key.empty()) throw BadLine{"ads: the key is empty"};
        const Word& value = words.Next("a VALUE");
        c.value = {value.text, value.quoted};
    } else if (name == "ad") {
        c.kind = CommandKind::AdControl;
        const Word& w = words.Next("close or watch");
        if (!w.Is("close") && !w.Is("watch"))
            throw BadLine{"ad: expected close or watch, got " + Quote(w.text)};
        c.on = w.Is("watch");
    } else if (name == "clock") {
        c.kind = CommandKind::ClockSkip;
        const Word& w = words.Next("skip and SECONDS");
        if (!w.Is("skip")) throw BadLine{"clock: expected skip SECONDS, got " + Quote(w.text)};
        c.number = words.Seconds("SECONDS");
        // "clock skip 24 hours": a day away, as a person would write it.
        if (!words.empty()) {
            const Word& unit = words.Next("");
            if (!unit.Is("hours")) throw BadLine{"clock skip: unexpected " + Quote(unit.text) + " (only hours may follow)"};
            // The stored number is in seconds in both forms: "clock skip 90" gives 90, "clock skip
            // 24 hours" gives 24 * 3600 = 86400.
            c.number *= 3600;
        }
    } else {
        throw BadLine{"unknown command " + Quote(name) + Suggestion(name, CommandNames())};
    }
    // Each branch must have consumed the words it accepts by now, so a new command gets its check
    // for surplus words from this line.
    words.Done();
    return c;
}

}  // namespace

// Has three outcomes: a command, an error, or neither for a line that is blank or holds just a
// comment. A caller has to test both members.
ScenarioParser::LineResult ScenarioParser::ParseLine(std::string_view text, int line) {
    LineResult result;
    try {
        std::string source;
        std::vector<Word> words = Split(text, source);
        if (words.empty()) return result;
        // A throw leaves before the assignment, so a result with an error never holds a
        // half-filled command.
        result.command = ParseCommand(std::move(words), std::move(source), line);
    } catch (const BadLine& bad) {
        result.error = bad.message;
    }
    return result;
}

// Appends to errors without clearing it, so a caller can gather several files in one list. The
// returned scenario holds the good lines even when others failed; the caller must look at errors
// to know whether it is complete.
Scenario ScenarioParser::Parse(std::string_view text, std::string file,
                               std::vector<ParseError>& errors) {
    Scenario scenario;
    scenario.file = std::move(file);
    int line = 0;
    while (!text.empty()) {
        ++line;
        auto nl = text.find('\n');
        // With no newline left, nl is npos and substr takes the rest, so the last line needs no
        // newline. A carriage return before the newline stays in the piece and is treated as a
        // blank by Split.
        std::string_view one = text.substr(0, nl);
        // The npos case needs its own branch, because npos + 1 wraps to 0 and would give the same
        // text again, without end.
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        auto result = ParseLine(one, line);
        if (result.error)
            errors.push_back({line, *result.error});
        else if (result.command)
            scenario.commands.push_back(std::move(*result.command));
    }
    return scenario;
}

}  // namespace app
