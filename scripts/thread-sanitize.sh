#!/usr/bin/env bash
# Builds everything with ThreadSanitizer (the "thread-sanitize" preset, clang)
# and runs every test under it, so that a data race between Create's
# generation ahead or Save's writing behind and the window fails the test that
# ran into it. Qt and GLib are not built for the sanitizer: the accesses that
# they make themselves are ignored (tests/thread-sanitizer.supp), the
# project's own are all checked.
exec bash "$(dirname "$0")/test.sh" thread-sanitize
