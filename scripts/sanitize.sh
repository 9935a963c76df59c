#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (the
# "sanitize" preset, clang) and runs every test under them. Any sanitizer
# report fails the test that caused it. The vptr check is left out (see the
# preset): its runtime needs a free file descriptor to inspect an object, so
# it reports every exception caught in a test that has used up all of them.
exec bash "$(dirname "$0")/test.sh" sanitize
