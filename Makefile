# VOYAGO: `make run` starts the program, `make test` builds everything and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps signalk configure build test run clean

all: build

# A machine that has every package (or a package that provides the name) runs no apt at all.
deps:
	@missing=$$(sh tools/missing_packages.sh packages.txt) || exit 1; \
	if [ -n "$$missing" ]; then \
	    echo "Installing:" $$missing; \
	    $(SUDO) apt-get update -qq && \
	    DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

# SignalK's NMEA 0183 parser, which the tests use as an independent reader of the sentences the
# program sends, pinned by tests/signalk/package-lock.json; installed only when it is missing or
# the lock file has changed.
SIGNALK := tests/signalk
signalk: $(SIGNALK)/node_modules/.package-lock.json
$(SIGNALK)/node_modules/.package-lock.json: $(SIGNALK)/package-lock.json | deps
	@command -v npm >/dev/null || $(SUDO) apt-get install -y -qq npm
	cd $(SIGNALK) && npm ci --no-audit --no-fund

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_ARGS)

configure: $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build signalk
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The linear sample chart open and the sample voyage replayed on it, with the settings of
# docs/first-run.ini (kept in $(BUILD)/run/GPS.ini, so that what the user changes stays).
RUN_INI := $(abspath $(BUILD))/run/GPS.ini
run: build
	@mkdir -p $(dir $(RUN_INI)); [ -f $(RUN_INI) ] || cp docs/first-run.ini $(RUN_INI)
	VOYAGO_INI=$(RUN_INI) $(BUILD)/voyago /c samples/chartB-linear.CHT /f samples/IJMUIDEN.TST $(ARGS)

clean:
	rm -rf $(BUILD)
