#pragma once

#include <chrono>
#include <string>

// Tells on standard error how far a long piece of work has come, once it has taken
// longer than `quiet` (a second), so that short runs stay quiet.
class Progress {
public:
    explicit Progress(std::string what, std::chrono::milliseconds quiet = std::chrono::seconds(1));
    ~Progress();
    void update(long long done, long long total);

    // Ends the line shown, if any: "done." when the work succeeded, else "stopped.", so
    // that a failure is never followed by "done.". Work left by an exception stops.
    void finish(bool succeeded);

private:
    std::string what_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::milliseconds quiet_;
    std::chrono::steady_clock::time_point lastShown_;
    bool shown_ = false;
    bool finished_ = false;
};
