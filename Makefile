# A thin wrapper over CMake presets. `make run` plays, `make test` runs the whole suite.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: all deps release run test tsan bench debug clean

all: release

deps:
	@scripts/install-deps

release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

debug: deps
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)

run: release
	build/release/app/glorvin $(ARGS)

test: deps
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

# ThreadSanitizer over the test programs that start threads (labelled `threads` in tests/).
tsan: deps
	@cmake --preset tsan >/dev/null
	@cmake --build --preset tsan -j $(JOBS) --target tests_threads
	ctest --preset tsan -j $(JOBS)

bench: release
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b || exit 1; done

clean:
	rm -rf build
