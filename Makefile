# Top-level entry points; each installs what is missing first.
JOBS ?= $(shell nproc)

.PHONY: deps run serve test bench tsan fuzz soak format clean

deps:
	@./scripts/install-deps.sh

run: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	./build/release/app/citydrive run --fresh

# The game in a browser page on http://127.0.0.1:8080/ (Ctrl-C stops it).
serve: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	./build/release/app/citydrive serve --fresh

test: deps
	cmake --preset test
	cmake --build --preset test -j $(JOBS)
	ctest --preset test -j $(JOBS)

bench: deps
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS)
	@for b in build/bench/bench/*_bench; do echo "== $$b"; $$b; done

# Every test target builds under ThreadSanitizer; the groups with threads of their own run:
# the engine (the store's background saves), the SDK stand-ins, the ad mediation (and the ads
# label) and the runner.
tsan: deps
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan -j $(JOBS) -L "engine|sdk|app|ad_mediation|ads"

# An hour of simulated play on one save under the sanitizers (make test plays a few minutes).
SOAK_SECONDS ?= 3600
soak: deps
	cmake --preset test
	cmake --build --preset test -j $(JOBS) --target soak_tests
	CITYDRIVE_SOAK_SECONDS=$(SOAK_SECONDS) ctest --preset test -L soak --timeout 7200

# Each fuzz target for SECONDS under libFuzzer; new inputs collect in build/fuzz/corpus.
SECONDS ?= 60
FUZZ_TARGETS = scenario prefs config
fuzz:
	@./scripts/install-deps.sh fuzz
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS) --target $(addsuffix _fuzz,$(FUZZ_TARGETS))
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p build/fuzz/corpus/$$t; \
	  echo "== $$t: $(SECONDS) s"; \
	  ./build/fuzz/fuzz/$${t}_fuzz -max_total_time=$(SECONDS) -max_len=1048576 -timeout=20 \
	    -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix=build/fuzz/ \
	    build/fuzz/corpus/$$t fuzz/corpus/$$t || exit 1; \
	done

format:
	find app engine sdk packages game content tests bench -name '*.h' -o -name '*.cpp' 2>/dev/null | xargs -r clang-format -i

clean:
	rm -rf build
