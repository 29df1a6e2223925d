#pragma once
#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

namespace app {

// Wall cost and heap allocations of each engine frame of a run.
class FrameProfile {
public:
    void AddFrame(double wallSeconds, std::optional<std::uint64_t> allocations);
    std::size_t frames() const { return costs_.size(); }
    // The p-th percentile (0..100) of the frame costs, nearest rank.
    double CostPercentile(double p) const;
    double maxCost() const;
    // Mean per frame; empty when allocations were not counted.
    std::optional<double> allocationsPerFrame() const;
    std::optional<std::uint64_t> maxAllocations() const;

    // `simulatedSeconds` over `wallSeconds` is the run's speed.
    void Report(std::ostream& out, double simulatedSeconds, double wallSeconds) const;

private:
    std::vector<double> costs_;
    std::vector<std::uint64_t> allocations_;
};

}  // namespace app
