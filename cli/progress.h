#pragma once

#include <chrono>
#include <string>

// Tells on standard error how far a long piece of work has come, once it has taken
// more than a second, so that short runs stay quiet.
class Progress {
public:
    explicit Progress(std::string what);
    ~Progress();
    void update(long long done, long long total);

private:
    std::string what_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastShown_;
    bool shown_ = false;
};
