#pragma once

#include "filesystemcalls.h"

#include <cerrno>
#include <csignal>
#include <functional>
#include <map>
#include <memory>

// Makes the system calls by which saves put files in place fail, or kill the process
// as a crash would, while it lives; the calls go back to the system's when it ends.
class FileCallFaults {
public:
    enum class Call { link, rename, syncFolder };
    // The codes with which a call kills the process instead of failing, or stops it
    // until it is continued and then succeeds.
    static constexpr int kill = 0;
    static constexpr int stop = -1;

    FileCallFaults()
        : saved_(core::fileSystemCalls())
        , state_(std::make_shared<State>())
    {
        core::fileSystemCalls().link = counted(Call::link, saved_.link);
        core::fileSystemCalls().rename = counted(Call::rename, saved_.rename);
        core::fileSystemCalls().syncFolder = counted(Call::syncFolder, saved_.syncFolder);
    }
    ~FileCallFaults() { core::fileSystemCalls() = saved_; }
    FileCallFaults(const FileCallFaults&) = delete;
    FileCallFaults& operator=(const FileCallFaults&) = delete;

    // The `nth` call of its kind from now on (1 for the next) fails with `code`, or
    // kills or stops the process.
    void failAt(Call call, int nth, int code) { state_->faults[call] = {count(call) + nth, false, code}; }
    // Every call of its kind from the `nth` on fails with `code`.
    void failFrom(Call call, int nth, int code) { state_->faults[call] = {count(call) + nth, true, code}; }
    void clear() { state_->faults.clear(); }

    // How many calls of the kind were made so far.
    int count(Call call) const { return state_->counts[call]; }

    // Saves find no unnamed files, as on a file system that has none.
    void withoutUnnamedFiles()
    {
        core::fileSystemCalls().openUnnamed = [](const char*, int, mode_t) {
            errno = EOPNOTSUPP;
            return -1;
        };
    }

private:
    struct Fault {
        int at;
        bool onwards;
        int code;
    };
    struct State {
        std::map<Call, int> counts;
        std::map<Call, Fault> faults;
    };
    template<typename... Arguments>
    std::function<int(Arguments...)> counted(Call call, std::function<int(Arguments...)> real)
    {
        return [state = state_, call, real](Arguments... arguments) {
            const int nth = ++state->counts[call];
            const auto fault = state->faults.find(call);
            if (fault != state->faults.end() && (nth == fault->second.at || (fault->second.onwards && nth > fault->second.at))) {
                if (fault->second.code == kill)
                    std::raise(SIGKILL);
                if (fault->second.code == stop) {
                    std::raise(SIGSTOP);
                    return real(arguments...);
                }
                errno = fault->second.code;
                return -1;
            }
            return real(arguments...);
        };
    }

    core::FileSystemCalls saved_;
    std::shared_ptr<State> state_;
};
