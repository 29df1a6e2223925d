# Top-level entry points; each installs what is missing first.
JOBS ?= $(shell nproc)

.PHONY: deps run serve test bench tsan format clean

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

tsan: deps
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS) --target sdk_tests ad_mediation_tests
	ctest --preset tsan -j $(JOBS) -L 'sdk|ads'

format:
	find app engine sdk packages game content tests bench -name '*.h' -o -name '*.cpp' 2>/dev/null | xargs -r clang-format -i

clean:
	rm -rf build
