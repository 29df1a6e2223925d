#pragma once
#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

namespace app {

// Wall cost and heap allocations of each engine frame of a run.
class FrameProfile {
public:
    // `physicsSeconds`: the part of the frame spent in physics steps, when the frame had a
    // physics world.
    void AddFrame(double wallSeconds, std::optional<std::uint64_t> allocations,
                  std::optional<double> physicsSeconds = std::nullopt);
    std::size_t frames() const { return costs_.size(); }
    // The p-th percentile (0..100) of the frame costs, nearest rank.
    double CostPercentile(double p) const;
    double maxCost() const;
    // Mean per frame; empty when allocations were not counted.
    std::optional<double> allocationsPerFrame() const;
    std::optional<std::uint64_t> maxAllocations() const;
    // Physics time over the cost of all frames; empty when no frame had a physics world.
    std::optional<double> physicsShare() const;

    // `simulatedSeconds` over `wallSeconds` is the run's speed.
    void Report(std::ostream& out, double simulatedSeconds, double wallSeconds) const;

private:
    std::vector<double> costs_;
    std::vector<std::uint64_t> allocations_;
    double totalCost_ = 0;
    double physicsTotal_ = 0;
    bool physicsSeen_ = false;
};

}  // namespace app
