/*
 * Builds an AdsConfig from JSON, tolerating mistakes: a bad value is reported in a list of
 * problems and the rest is still read. FromFile reads the text, FromText parses it, and FromJson
 * copies a base configuration and lets the Read helpers overwrite its fields in place. Lists are
 * gathered in a local first and assigned at the end, so a rejected list leaves the earlier value
 * whole. One ConfigReader, bound to the caller's problem list, is passed down through all the
 * helpers, along with the dotted path that names the place in messages.
 */
#include "sdk/ads/AdsConfig.h"
#include "engine/io/JsonInput.h"

#include <fstream>
#include <limits>
#include <sstream>

#include "sdk/core/ConfigReader.h"

namespace sdk::ads {

namespace {

// Read in both directions: ReadOrder goes from name to step, ViewerStepName from step to name. The
// list of known events in ReadOrder's message is written out by hand and must follow changes here.
constexpr std::pair<std::string_view, ViewerStep> kSteps[] = {
    {"opened", ViewerStep::Opened}, {"impression", ViewerStep::Impression},
    {"paid", ViewerStep::Paid},     {"clicked", ViewerStep::Clicked},
    {"reward", ViewerStep::Reward}, {"closed", ViewerStep::Closed},
};

// "fill" is absent because it is not an error; LoadOutcomeNamed handles it first. ReadFormat
// spells out the same four names for noFillError, so a new error belongs in both places.
constexpr std::pair<std::string_view, LoadErrorCode> kLoadErrors[] = {
    {"internal", LoadErrorCode::Internal},
    {"invalidRequest", LoadErrorCode::InvalidRequest},
    {"networkError", LoadErrorCode::NetworkError},
    {"noFill", LoadErrorCode::NoFill},
};

// C++ cannot walk an enum by itself; a format left out of this list would never have its section
// read by FromJson.
constexpr AdFormat kFormats[] = {AdFormat::Interstitial, AdFormat::Rewarded,
                                 AdFormat::RewardedInterstitial, AdFormat::AppOpen,
                                 AdFormat::Banner};

// Takes the list whole or not at all: each early return leaves out.order as it came in, and the
// third argument of Problem tells the user what is used instead.
void ReadOrder(const nlohmann::json& viewer, const std::string& path, AdFormat format,
               ViewerConfig& out, ConfigReader& reader) {
    auto it = viewer.find("order");
    // A missing list is normal and raises no problem.
    if (it == viewer.end()) return;
    const std::string field = ConfigReader::Join(path, "order");
    const std::string fallback = "the default order";
    if (!it->is_array()) {
        reader.Problem(field, "must be a list of event names (got " + it->dump() + ")", fallback);
        return;
    }
    std::vector<ViewerStep> order;
    for (const auto& item : *it) {
        // Points into the static table, so it stays valid after the inner loop. Null covers both
        // an unknown name and an item that is not text, such as 7.
        const ViewerStep* step = nullptr;
        // The type test must come first, because get_ref throws on anything but a string.
        if (item.is_string())
            for (const auto& [name, value] : kSteps)
                if (name == item.get_ref<const std::string&>()) step = &value;
        if (!step) {
            reader.Problem(field,
                           "unknown event " + item.dump() +
                               " (known: opened, impression, paid, clicked, reward, closed)",
                           fallback);
            return;
        }
        // With ["opened", "closed", "opened"] the third item is refused here. Refusing repeats
        // also keeps the list at six entries or fewer, so a plain scan is enough.
        for (ViewerStep s : order)
            if (s == *step) {
                reader.Problem(field,
                               "lists " + item.dump() +
                                   " twice (doubled events are faults: doubleClose, doubleReward)",
                               fallback);
                return;
            }
        order.push_back(*step);
    }
    auto has = [&](ViewerStep s) {
        for (ViewerStep o : order)
            if (o == s) return true;
        return false;
    };
    // A banner may leave these two out, as its default order does. An empty list therefore passes
    // for a banner but fails for the other formats.
    if (format != AdFormat::Banner && (!has(ViewerStep::Opened) || !has(ViewerStep::Closed))) {
        reader.Problem(field, "must contain \"opened\" and \"closed\"", fallback);
        return;
    }
    out.order = std::move(order);
}

// The format matters only to ReadOrder, whose rule differs for banners; every other field is read
// alike for all formats.
void ReadViewer(const nlohmann::json& viewer, const std::string& path, AdFormat format,
                ViewerConfig& out, ConfigReader& reader) {
    // Each key read below must also be listed here, since this list tells the reader which keys
    // belong in the object.
    reader.Known(viewer, path,
                 {"order", "openDelaySeconds", "gapSeconds", "watchSeconds", "missingReward",
                  "doubleReward", "doubleClose", "missingClose", "doubleOpen", "doubleImpression",
                  "failToShow", "failToShowCode"});
    ReadOrder(viewer, path, format, out, reader);
    reader.Number(viewer, "openDelaySeconds", path, out.openDelaySeconds, 0, 3600);
    reader.Number(viewer, "gapSeconds", path, out.gapSeconds, 0, 3600);
    reader.Number(viewer, "watchSeconds", path, out.watchSeconds, 0, 3600);
    reader.Boolean(viewer, "missingReward", path, out.missingReward);
    reader.Boolean(viewer, "doubleReward", path, out.doubleReward);
    reader.Boolean(viewer, "doubleClose", path, out.doubleClose);
    reader.Boolean(viewer, "missingClose", path, out.missingClose);
    reader.Boolean(viewer, "doubleOpen", path, out.doubleOpen);
    reader.Boolean(viewer, "doubleImpression", path, out.doubleImpression);
    reader.Boolean(viewer, "failToShow", path, out.failToShow);
    reader.Choice(viewer, "failToShowCode", path, out.failToShowCode,
                  {{"internal", ShowErrorCode::Internal},
                   {"adReused", ShowErrorCode::AdReused},
                   {"notReady", ShowErrorCode::NotReady},
                   {"appNotForeground", ShowErrorCode::AppNotForeground}});
}

// A load outcome by name: "fill" (no error) or one of the load errors; false for others.
bool LoadOutcomeNamed(const nlohmann::json& item, std::optional<LoadErrorCode>& out) {
    if (!item.is_string()) return false;
    const auto& name = item.get_ref<const std::string&>();
    if (name == "fill") {
        // No error code means the load succeeds. Resetting makes the result independent of what
        // the caller's variable held.
        out.reset();
        return true;
    }
    for (const auto& [n, code] : kLoadErrors)
        if (n == name) {
            out = code;
            return true;
        }
    return false;
}

// Reads the planned outcomes in order: ["fill", "noFill"] becomes an empty optional followed by
// NoFill. As with the event order, one unknown name rejects the whole list. Here field is already
// the full path, joined by the caller.
void ReadScript(const nlohmann::json& obj, const std::string& field,
                std::vector<std::optional<LoadErrorCode>>& out, ConfigReader& reader) {
    auto it = obj.find("script");
    if (it == obj.end()) return;
    const std::string known = " (known: \"fill\", \"internal\", \"invalidRequest\", "
                              "\"networkError\", \"noFill\")";
    if (!it->is_array()) {
        reader.Problem(field, "must be a list of load outcomes" + known, "no script");
        return;
    }
    std::vector<std::optional<LoadErrorCode>> script;
    for (const auto& item : *it) {
        // Fresh for each item; it is pushed only after LoadOutcomeNamed has accepted the name.
        std::optional<LoadErrorCode> outcome;
        if (!LoadOutcomeNamed(item, outcome)) {
            reader.Problem(field, "unknown load outcome " + item.dump() + known, "no script");
            return;
        }
        script.push_back(outcome);
    }
    out = std::move(script);
}

// out already holds the values of the base configuration and is changed field by field, so one bad
// field does not cost the others.
void ReadFormat(const nlohmann::json& obj, const std::string& path, AdFormat format,
                FormatConfig& out, ConfigReader& reader) {
    reader.Known(obj, path,
                 {"fillRate", "loadLatencySeconds", "showFailureRate", "noFillError", "paidMicros",
                  "rewardAmount", "rewardType", "pausesApp", "reusedShowFails", "script",
                  "viewer"});
    reader.Number(obj, "fillRate", path, out.fillRate, 0, 1);
    reader.Number(obj, "loadLatencySeconds", path, out.loadLatencySeconds, 0, 3600);
    reader.Number(obj, "showFailureRate", path, out.showFailureRate, 0, 1);
    reader.Choice(obj, "noFillError", path, out.noFillError,
                  {{"internal", LoadErrorCode::Internal},
                   {"invalidRequest", LoadErrorCode::InvalidRequest},
                   {"networkError", LoadErrorCode::NetworkError},
                   {"noFill", LoadErrorCode::NoFill}});
    // The upper limit is the largest value the type holds, so in effect only the lower limit of 0
    // restricts the amount.
    reader.Integer(obj, "paidMicros", path, out.paidMicros, 0,
                   std::numeric_limits<std::int64_t>::max());
    reader.Number(obj, "rewardAmount", path, out.rewardAmount, 0, 1e12);
    reader.String(obj, "rewardType", path, out.rewardType, true);
    reader.Boolean(obj, "pausesApp", path, out.pausesApp);
    reader.Boolean(obj, "reusedShowFails", path, out.reusedShowFails);
    ReadScript(obj, ConfigReader::Join(path, "script"), out.script, reader);
    // The pointer is null when there is no object to read, and the viewer settings then stay as
    // they are.
    if (const auto* viewer = reader.Object(obj, "viewer", path))
        ReadViewer(*viewer, ConfigReader::Join(path, "viewer"), format, out.viewer, reader);
}

// More lenient than the other lists: a bad entry is skipped and its neighbours are kept. Only a
// value that is not a list leaves the earlier adapters in place; an empty list, or one whose
// entries are all skipped, replaces them with none.
void ReadAdapters(const nlohmann::json& root, std::vector<AdapterConfig>& out,
                  ConfigReader& reader) {
    auto it = root.find("adapters");
    if (it == root.end()) return;
    if (!it->is_array()) {
        reader.Problem("adapters", "must be a list of adapters (got " + it->dump() + ")",
                       "the default adapter");
        return;
    }
    std::vector<AdapterConfig> adapters;
    for (std::size_t i = 0; i < it->size(); ++i) {
        const auto& item = (*it)[i];
        // Counts positions in the JSON list, not in the result, so after a skipped first entry the
        // next is still reported as adapters[1].
        const std::string path = "adapters[" + std::to_string(i) + "]";
        if (!item.is_object() || !item.contains("className")) {
            reader.Problem(path, "must be an object with a \"className\"", "no such adapter");
            continue;
        }
        AdapterConfig adapter;
        reader.Known(item, path, {"className", "ready", "latencyMillis", "description"});
        reader.String(item, "className", path, adapter.className);
        // Leaves before the other fields are read, so an entry that is dropped anyway causes no
        // further messages about them.
        if (adapter.className.empty()) continue;
        reader.Boolean(item, "ready", path, adapter.ready);
        reader.Integer(item, "latencyMillis", path, adapter.latencyMillis, 0, 3'600'000);
        // Depends on ready having been read just above, and must precede the reading of
        // description, which may replace it. An adapter with "ready": false and no text of its own
        // gets "Not ready".
        adapter.description = adapter.ready ? "Ready" : "Not ready";
        reader.String(item, "description", path, adapter.description, true);
        adapters.push_back(std::move(adapter));
    }
    out = std::move(adapters);
}

}  // namespace

// Returning data() as a C string works because every name in the table is a whole string literal
// and so ends in a null character.
const char* ViewerStepName(ViewerStep step) {
    for (const auto& [name, value] : kSteps)
        if (value == step) return name.data();
    return "opened";
}

// Gives a reference to the member itself, so writing through it changes this configuration; it
// must not outlive the object.
FormatConfig& AdsConfig::format(AdFormat f) {
    switch (f) {
        case AdFormat::Interstitial:
            return interstitial;
        case AdFormat::Rewarded:
            return rewarded;
        case AdFormat::RewardedInterstitial:
            return rewardedInterstitial;
        case AdFormat::AppOpen:
            return appOpen;
        case AdFormat::Banner:
            return banner;
    }
    return interstitial;
}

// Shares the switch with the overload above. Casting const away works here because that overload
// only selects a member and writes nothing, and the result becomes const again on return.
const FormatConfig& AdsConfig::format(AdFormat f) const {
    return const_cast<AdsConfig*>(this)->format(f);
}

AdsConfig AdsConfig::Default() {
    AdsConfig c;
    using S = ViewerStep;
    // Has neither Clicked nor Reward. The two rewarded formats do not use it: they keep the order
    // ViewerConfig starts with and set only a watch time.
    const std::vector<S> plain{S::Opened, S::Impression, S::Paid, S::Closed};
    c.interstitial.paidMicros = 4500;
    c.interstitial.viewer.order = plain;
    c.appOpen.paidMicros = 2500;
    c.appOpen.viewer.order = plain;
    c.rewarded.paidMicros = 9000;
    c.rewarded.viewer.watchSeconds = 5.0;
    c.rewardedInterstitial.paidMicros = 7000;
    c.rewardedInterstitial.viewer.watchSeconds = 5.0;
    c.banner.paidMicros = 350;
    // No Opened or Closed, which ReadOrder would accept for this format alone.
    c.banner.viewer.order = {S::Impression, S::Paid};
    return c;
}

AdsConfig AdsConfig::FromJson(const nlohmann::json& json, std::vector<std::string>& problems) {
    return FromJson(json, problems, Default());
}

// Works on a copy, so base itself is unchanged and can serve for several calls. New problems are
// added to whatever the list already holds.
AdsConfig AdsConfig::FromJson(const nlohmann::json& json, std::vector<std::string>& problems,
                              const AdsConfig& base) {
    AdsConfig c = base;
    ConfigReader reader(problems);
    if (!json.is_object()) {
        reader.Problem("(root)", "must be an object (got " + json.dump() + ")", "the defaults");
        return c;
    }
    reader.Known(
        json, "",
        {"seed", "network", "currency", "initLatencySeconds", "adapters", "formats", "consent"});
    // Goes through a signed variable so that a negative seed can be recognised and refused. Cast
    // directly, -1 would turn into 18446744073709551615. Within the accepted range the cast back
    // is exact.
    std::int64_t seed = static_cast<std::int64_t>(c.seed);
    reader.Integer(json, "seed", "", seed, 0, std::numeric_limits<std::int64_t>::max());
    c.seed = static_cast<std::uint64_t>(seed);
    reader.Boolean(json, "network", "", c.network);
    reader.String(json, "currency", "", c.currency);
    reader.Number(json, "initLatencySeconds", "", c.initLatencySeconds, 0, 3600);
    ReadAdapters(json, c.adapters, reader);
    if (const auto* formats = reader.Object(json, "formats", "")) {
        reader.Known(*formats, "formats",
                     {"interstitial", "rewarded", "rewardedInterstitial", "appOpen", "banner"});
        // format(f) refers into c, so ReadFormat fills in the result directly. The path built here
        // serves the messages, while the lookup uses the bare format name.
        for (AdFormat f : kFormats) {
            const std::string path = std::string("formats.") + AdFormatName(f);
            if (const auto* obj = reader.Object(*formats, AdFormatName(f), "formats"))
                ReadFormat(*obj, path, f, c.format(f), reader);
        }
    }
    if (const auto* consent = reader.Object(json, "consent", "")) {
        reader.Known(
            *consent, "consent",
            {"inEea", "formAvailable", "latencySeconds", "decisionSeconds", "userDecides"});
        reader.Boolean(*consent, "inEea", "consent", c.consent.inEea);
        reader.Boolean(*consent, "formAvailable", "consent", c.consent.formAvailable);
        reader.Number(*consent, "latencySeconds", "consent", c.consent.latencySeconds, 0, 3600);
        reader.Number(*consent, "decisionSeconds", "consent", c.consent.decisionSeconds, 0, 3600);
        reader.Boolean(*consent, "userDecides", "consent", c.consent.userDecides);
    }
    return c;
}

// An unreadable file is not fatal: it adds one problem and yields the defaults, so callers that
// care must look at the problem list.
AdsConfig AdsConfig::FromFile(const std::string& path, std::vector<std::string>& problems) {
    std::ifstream in(path);
    if (!in) {
        problems.push_back(path + ": cannot be read; using the default ads configuration");
        return Default();
    }
    std::stringstream text;
    text << in.rdbuf();
    return FromText(text.str(), path, problems);
}

// origin appears only in the message, so text that comes from somewhere other than a file can be
// given any label.
AdsConfig AdsConfig::FromText(std::string_view text, const std::string& origin,
                              std::vector<std::string>& problems) {
    nlohmann::json json;
    std::string parseError;
    // Broken JSON is discarded as a whole, unlike a bad field in valid JSON, which FromJson
    // handles on its own.
    if (!engine::JsonInput::Parse(text, json, parseError)) {
        problems.push_back(origin + ": is not valid JSON (" + parseError +
                           "); using the default ads configuration");
        return Default();
    }
    return FromJson(json, problems);
}

}  // namespace sdk::ads
