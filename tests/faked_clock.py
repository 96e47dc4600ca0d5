"""The environment that runs a program on a faked date, its clock running on from there.

libfaketime is preloaded straight away, not through the faketime wrapper: the wrapper keeps a
semaphore named by its process number that outlives it when it is ended, and a later wrapper with
the same number then fails to start (the library keeps none where it can be told not to, as on
Debian 13). Only the wall clock is faked; the monotonic clock, which timers and D-Bus timeouts go
by, stays the real one. A sanitizer build is told that the library comes before its runtime."""
import os
import time


def faked_clock(local_time):
    """For a local time as "2026-12-15 10:00:00"."""
    offset = int(time.mktime(time.strptime(local_time, "%Y-%m-%d %H:%M:%S")) - time.time())
    return {"LD_PRELOAD": "/usr/$LIB/faketime/libfaketime.so.1", "FAKETIME": f"{offset:+d}",
            "FAKETIME_DONT_FAKE_MONOTONIC": "1", "FAKETIME_DISABLE_SHM": "1",
            "ASAN_OPTIONS": os.environ.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0"}
