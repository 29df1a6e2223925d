#pragma once
#include <cstddef>
#include <cstdint>

// Each fuzz target defines this. Under the fuzz preset libFuzzer drives it; in every other
// build StandaloneDriver.cpp replays the seed corpus and mutations of it for a while, so the
// test suite runs each target briefly under the sanitizers of its build.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
