#pragma once

#include <atomic>

// Ctrl+C, and the end asked by kill or a closed terminal (SIGINT, SIGTERM, SIGHUP), noted
// instead of ending the process while an object lives, so that a command can stop its
// work cleanly. A signal that was ignored when the object was made stays ignored.
class Interruption {
public:
    Interruption();
    ~Interruption();
    Interruption(const Interruption&) = delete;
    Interruption& operator=(const Interruption&) = delete;

    // Becomes true at the first of the signals.
    static const std::atomic<bool>& requested();

    // The exit status of a command that a signal stopped: 128 + the signal's number.
    static int exitStatus();
};
