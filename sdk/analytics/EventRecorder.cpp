/*
 * Stamps each event with engine time, frame and thread, stores it in memory under a mutex, and
 * turns the stored records into JSON lines on request.
 */
#include "sdk/analytics/EventRecorder.h"

#include "engine/core/Engine.h"

namespace sdk::analytics {

AnalyticsRecord EventRecorder::Record(std::string type, nlohmann::ordered_json fields,
                                      std::string dropReason) {
    AnalyticsRecord r;
    r.frame = engine_.time().frameCount;
    r.time = engine::TicksToSeconds(engine_.time().unscaled);
    r.type = std::move(type);
    r.fields = std::move(fields);
    r.dropReason = std::move(dropReason);
    r.onMainThread = engine_.onMainThread();
    std::lock_guard lock(mutex_);
    // Numbered under the same lock as the append, so sequence matches position: the first record
    // gets 1, and numbering restarts at 1 after Clear.
    r.sequence = records_.size() + 1;
    records_.push_back(r);
    return r;
}

std::vector<AnalyticsRecord> EventRecorder::records() const {
    std::lock_guard lock(mutex_);
    return records_;
}

std::size_t EventRecorder::count() const {
    std::lock_guard lock(mutex_);
    return records_.size();
}

void EventRecorder::Clear() {
    std::lock_guard lock(mutex_);
    records_.clear();
}

nlohmann::ordered_json EventRecorder::ToJson(const AnalyticsRecord& record) const {
    nlohmann::ordered_json j;
    j["seq"] = record.sequence;
    j["frame"] = record.frame;
    j["time"] = record.time;
    j["service"] = service_;
    j["type"] = record.type;
    // Event fields land at the top level, so one named "type" would replace the value set above.
    for (auto it = record.fields.begin(); it != record.fields.end(); ++it) j[it.key()] = it.value();
    j["accepted"] = record.accepted();
    if (!record.accepted()) j["dropReason"] = record.dropReason;
    return j;
}

void EventRecorder::WriteJsonLines(std::ostream& out) const {
    // Iterates over a copy, so other threads can keep recording during the write; their new events
    // are not in this output.
    for (const auto& r : records()) out << ToJson(r).dump() << '\n';
}

}  // namespace sdk::analytics
