#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#include <sanitizer/common_interface_defs.h>
#define CITYDRIVE_HAS_SANITIZER_HOOK 1
#else
#define CITYDRIVE_HAS_SANITIZER_HOOK 0
#endif

// A small stand-in for libFuzzer's driver where libFuzzer is not linked (the gcc builds):
//   <target> [--seconds N] [--seed N] FILE_OR_DIRECTORY...
// Runs every input once, then random mutations of them (byte edits, splices, and deep
// nesting, since stack depth is what hostile input aims at) until the time is up. Inputs
// stay under 1 MiB. Deterministic for a seed; an input that crashes the target stops the
// run with the sanitizer's report (or the abort of a failed check), and is written to
// fuzz-crash-<target> in the working directory on the way down.
namespace {

const std::string* g_current = nullptr;
char g_crashPath[512];

// Only async-signal-safe calls: it runs from a signal handler or the sanitizer's last words.
void SaveCurrentInput() {
    if (!g_current) return;
    const int fd = ::open(g_crashPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    std::size_t done = 0;
    while (done < g_current->size()) {
        const ssize_t n = ::write(fd, g_current->data() + done, g_current->size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

void OnAbort(int signal) {
    SaveCurrentInput();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

constexpr std::size_t kMaxLen = 1 << 20;

std::vector<std::string> ReadInputs(const std::vector<std::string>& paths) {
    std::vector<std::string> inputs;
    auto read = [&](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    for (const std::string& path : paths) {
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) {
            std::vector<std::filesystem::path> files;
            for (const auto& entry : std::filesystem::directory_iterator(path, ec))
                if (entry.is_regular_file()) files.push_back(entry.path());
            std::sort(files.begin(), files.end());
            for (const auto& f : files) read(f);
        } else {
            read(path);
        }
    }
    if (inputs.empty()) inputs.emplace_back();
    return inputs;
}

std::string Mutate(const std::vector<std::string>& corpus, std::mt19937_64& rng) {
    auto pick = [&](std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(rng() % n); };
    std::string s = corpus[pick(corpus.size())];
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        switch (rng() % 8) {
            case 0:  // flip a bit
                if (!s.empty()) s[pick(s.size())] ^= static_cast<char>(1 << (rng() % 8));
                break;
            case 1:  // a random byte somewhere
                s.insert(s.begin() + static_cast<long>(pick(s.size() + 1)), static_cast<char>(rng()));
                break;
            case 2:  // drop a run
                if (!s.empty()) {
                    const std::size_t at = pick(s.size());
                    s.erase(at, 1 + pick(std::min<std::size_t>(16, s.size() - at)));
                }
                break;
            case 3: {  // splice with another input
                const std::string& other = corpus[pick(corpus.size())];
                s = s.substr(0, pick(s.size() + 1)) + other.substr(pick(other.size() + 1));
                break;
            }
            case 4: {  // copy a run elsewhere
                if (s.empty()) break;
                const std::size_t from = pick(s.size());
                const std::string run = s.substr(from, 1 + pick(32));
                s.insert(pick(s.size() + 1), run);
                break;
            }
            case 5: {  // deep nesting
                const char* open[] = {"[", "{\"a\":", "[[{\"k\":"};
                const std::string unit = open[pick(3)];
                const std::size_t depth = 1 + pick(rng() % 2 ? 100 : 100000);
                std::string nest;
                for (std::size_t i = 0; i < depth && nest.size() < kMaxLen / 2; ++i) nest += unit;
                s.insert(pick(s.size() + 1), nest);
                break;
            }
            case 6: {  // a number at the edge of its type
                const char* numbers[] = {"1e308", "-1", "9223372036.8", "nan", "1e400", "-0",
                                         "18446744073709551616", "2147483648", "0x10", "1e-320"};
                s.insert(pick(s.size() + 1), numbers[pick(10)]);
                break;
            }
            default:  // truncate
                s.resize(pick(s.size() + 1));
                break;
        }
    }
    if (s.size() > kMaxLen) s.resize(kMaxLen);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 10;
    std::uint64_t seed = 1;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc)
            seed = std::strtoull(argv[++i], nullptr, 10);
        else
            paths.emplace_back(argv[i]);
    }
    const std::string name = std::filesystem::path(argv[0]).filename().string();
    const std::vector<std::string> corpus = ReadInputs(paths);
    std::snprintf(g_crashPath, sizeof g_crashPath, "fuzz-crash-%s", name.c_str());
#if CITYDRIVE_HAS_SANITIZER_HOOK
    // The sanitizer reports the fault itself; its signal handlers stay.
    __sanitizer_set_death_callback(SaveCurrentInput);
#else
    std::signal(SIGSEGV, OnAbort);
#endif
    std::signal(SIGABRT, OnAbort);
    auto run = [&](const std::string& input) {
        g_current = &input;
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
        g_current = nullptr;
    };
    for (const std::string& input : corpus) run(input);
    std::mt19937_64 rng(seed);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::uint64_t runs = corpus.size();
    while (std::chrono::steady_clock::now() < end) {
        run(Mutate(corpus, rng));
        ++runs;
    }
    std::printf("%s: %llu inputs in %.0f s, no crash\n", name.c_str(),
                static_cast<unsigned long long>(runs), seconds);
    return 0;
}
