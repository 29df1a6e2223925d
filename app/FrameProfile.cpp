/*
 * Collects the cost of each frame and turns it into the profile lines of a run. AddFrame stores
 * raw samples and running totals; the other methods compute from them when asked, and Report
 * prints the result. Allocations and physics time are optional per frame, and a figure that was
 * not measured stays empty and prints as n/a, not as zero.
 */
#include "app/FrameProfile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {

void FrameProfile::AddFrame(double wallSeconds, std::optional<std::uint64_t> allocations,
                            std::optional<double> physicsSeconds) {
    costs_.push_back(wallSeconds);
    totalCost_ += wallSeconds;
    if (allocations) allocations_.push_back(*allocations);
    if (physicsSeconds) {
        // A separate flag, because a physics world that took no measurable time must still report
        // 0% and not n/a.
        physicsSeen_ = true;
        physicsTotal_ += *physicsSeconds;
    }
}

std::optional<double> FrameProfile::physicsShare() const {
    if (!physicsSeen_) return std::nullopt;
    // The divisor is the cost of every frame, also of those without a physics world.
    return totalCost_ > 0 ? physicsTotal_ / totalCost_ : 0.0;
}

double FrameProfile::CostPercentile(double p) const {
    if (costs_.empty()) return 0;
    std::vector<double> sorted = costs_;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: with 5 frames, p50 gives ceil(2.5) = 3, the third smallest at index 2, and p99
    // gives ceil(4.95) = 5, the largest. The clamp lifts the rank 0 of p = 0 to 1 before the
    // subtraction.
    auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

double FrameProfile::maxCost() const {
    return costs_.empty() ? 0 : *std::max_element(costs_.begin(), costs_.end());
}

std::optional<double> FrameProfile::allocationsPerFrame() const {
    if (allocations_.empty()) return std::nullopt;
    double total = 0;
    for (auto a : allocations_) total += static_cast<double>(a);
    return total / static_cast<double>(allocations_.size());
}

std::optional<std::uint64_t> FrameProfile::maxAllocations() const {
    if (allocations_.empty()) return std::nullopt;
    return *std::max_element(allocations_.begin(), allocations_.end());
}

void FrameProfile::Report(std::ostream& out, double simulatedSeconds, double wallSeconds) const {
    char line[256];
    std::snprintf(line, sizeof line,
                  "profile: %zu frames; frame cost p50 %.3f ms, p99 %.3f ms, max %.3f ms\n",
                  frames(), CostPercentile(50) * 1e3, CostPercentile(99) * 1e3, maxCost() * 1e3);
    out << line;
    if (auto share = physicsShare()) {
        std::snprintf(line, sizeof line, "profile: physics share %.1f%% (%.3f s of %.3f s)\n",
                      *share * 100, physicsTotal_, totalCost_);
        out << line;
    } else {
        out << "profile: physics share n/a (no physics world)\n";
    }
    if (auto perFrame = allocationsPerFrame()) {
        // perFrame and maxAllocations read the same list, so when the first has a value the second
        // can be dereferenced.
        std::snprintf(line, sizeof line, "profile: heap allocations per frame %.1f (max %llu)\n",
                      *perFrame, static_cast<unsigned long long>(*maxAllocations()));
        out << line;
    } else {
        out << "profile: heap allocations per frame n/a (not counted in this build)\n";
    }
    std::snprintf(line, sizeof line, "profile: %.1f simulated seconds per wall second\n",
                  wallSeconds > 0 ? simulatedSeconds / wallSeconds : 0.0);
    out << line;
}

}  // namespace app
