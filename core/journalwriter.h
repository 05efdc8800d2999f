#pragma once

#include "fileerror.h"
#include "journal.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace core {

// Appends a document's journal records off the user's thread. append() only moves the
// record into a queue and wakes the writer thread, which writes every record as soon
// as it comes, so that a killed program loses none that was written, and sends them
// to the disk in groups: at once after a quiet spell, then at most every 250 ms while
// records keep coming. Nothing runs and no timer is armed while nothing is pending.
// A failure stops the journal; the first one is kept for the editor to tell once.
class JournalWriter {
public:
    static constexpr std::chrono::milliseconds syncInterval{250};

    // Starts the journal at `path`, emptying any file there, with `base` as its head.
    // The error says why the file cannot be made: the document is then not journaled.
    static std::variant<std::unique_ptr<JournalWriter>, FileError> create(const std::string& path, JournalBase base);

    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;
    // Writes what is pending and sends it to the disk; the journal stays for recovery.
    ~JournalWriter();

    void append(JournalRecord record);

    // The first write or sync that failed; nothing is written after it.
    std::optional<FileError> failure() const;

    // Waits until every record appended so far is on the disk, or the journal failed.
    void waitUntilDurable();

    // Ends the journal and deletes its file: for once the document is saved durably, or
    // its changes are dropped. Records still pending are dropped with it.
    std::optional<FileError> finish();

    const std::string& path() const { return path_; }
    // How many times the journal was sent to the disk.
    std::size_t syncCount() const;

private:
    using Clock = std::chrono::steady_clock;

    JournalWriter(std::string path, int fd, JournalBase base);
    void run();
    bool write(const std::string& bytes);
    bool sync();
    void fail(int code);
    void stop(bool discard);

    const std::string path_;
    int fd_;
    std::thread thread_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable durable_;
    std::vector<JournalRecord> pending_;
    std::optional<JournalBase> head_;
    // Counts of records, the head among them as the first.
    std::uint64_t appended_ = 1;
    std::uint64_t synced_ = 0;
    std::uint64_t written_ = 0;
    bool running_ = true;
    bool syncNow_ = false;
    bool stopping_ = false;
    bool discard_ = false;
    bool folderSynced_ = false; // only the writer thread's
    std::size_t syncCount_ = 0;
    std::optional<FileError> failure_;
};

} // namespace core
