/*
 * One writer thread drains a queue into the journal's descriptor and syncs it, while callers take
 * the mutex only to queue records, ask for a sync, stop or read the state. Three counters tie the
 * sides together: appended_ runs ahead, written_ follows once the system has the bytes, and
 * synced_ follows a sync, which waitUntilDurable() waits for. The mutex is released around the
 * file calls, so that a slow disk does not hold up append(). The destructor and finish() both end
 * through stop(), which joins the thread before the descriptor is closed.
 */
#include "journalwriter.h"

#include "newfile.h"

#include <cerrno>
#include <system_error>
#include <fcntl.h>
#include <unistd.h>

namespace core {

std::variant<std::unique_ptr<JournalWriter>, FileError> JournalWriter::create(const std::string& path, JournalBase base)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return FileError{path, std::error_code(errno, std::generic_category())};
    try {
        // If starting the thread throws, the constructor has not completed and no destructor runs,
        // so the descriptor is still this function's to close.
        return std::unique_ptr<JournalWriter>(new JournalWriter(path, fd, std::move(base)));
    } catch (const std::system_error& failure) {
        // No thread to write with: the journal is off, as when its file cannot be made.
        ::close(fd);
        ::unlink(path.c_str());
        return FileError{path, failure.code()};
    }
}

JournalWriter::JournalWriter(std::string path, int fd, JournalBase base)
    : path_(std::move(path))
    , fd_(fd)
    , head_(std::move(base))
{
    // The head is the first thing written, off the user's thread too: for a document
    // without a file it holds the whole model.
    thread_ = std::thread([this] { run(); });
}

JournalWriter::~JournalWriter()
{
    stop(false);
}

void JournalWriter::append(JournalRecord record)
{
    {
        const std::lock_guard lock(mutex_);
        if (failure_ || stopping_)
            return;
        pending_.push_back(std::move(record));
        ++appended_;
    }
    wake_.notify_one();
}

std::optional<FileError> JournalWriter::failure() const
{
    const std::lock_guard lock(mutex_);
    return failure_;
}

std::size_t JournalWriter::syncCount() const
{
    const std::lock_guard lock(mutex_);
    return syncCount_;
}

void JournalWriter::waitUntilDurable()
{
    std::unique_lock lock(mutex_);
    // Fixed before the wait, so that records appended meanwhile do not prolong it. The head counts
    // too: after two appends the target is 3. If the thread ends on a failure, synced_ may never
    // reach it, and running_ ends the wait instead.
    const std::uint64_t target = appended_;
    syncNow_ = true;
    wake_.notify_one();
    durable_.wait(lock, [&] { return synced_ >= target || !running_; });
}

std::optional<FileError> JournalWriter::finish()
{
    stop(true);
    if (::unlink(path_.c_str()) != 0 && errno != ENOENT)
        return FileError{path_, std::error_code(errno, std::generic_category())};
    return std::nullopt;
}

void JournalWriter::stop(bool discard)
{
    // The destructor comes here again after finish(); the thread is then no longer joinable, so
    // nothing is joined or closed twice.
    if (!thread_.joinable())
        return;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        discard_ = discard;
    }
    wake_.notify_one();
    thread_.join();
    ::close(fd_);
}

void JournalWriter::fail(int code)
{
    failure_ = FileError{path_, std::error_code(code, std::generic_category())};
    pending_.clear();
}

bool JournalWriter::write(const std::string& bytes)
{
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t wrote = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            // A write of zero bytes sets no errno, and run() takes the cause from there.
            if (wrote == 0)
                errno = EIO;
            return false;
        }
        done += std::size_t(wrote);
    }
    return true;
}

// The first sync also sends the journal's name in its folder to the disk, so that a
// power cut cannot leave the records without the file that holds them.
bool JournalWriter::sync()
{
    if (::fdatasync(fd_) != 0)
        return false;
    if (!folderSynced_) {
        if (const auto error = syncFolder(folderOf(path_), path_)) {
            errno = error->code.value();
            return false;
        }
        folderSynced_ = true;
    }
    return true;
}

void JournalWriter::run()
{
    std::unique_lock lock(mutex_);
    // The earliest time makes the first sync due at once. The interval is added to it in the test
    // below, as subtracting it from the present would overflow.
    Clock::time_point lastSync = Clock::time_point::min();
    bool unsynced = false;
    for (;;) {
        // Only a failure or a discarding stop leaves here; a plain stop goes on until the queue is
        // written and synced.
        if (failure_ || (stopping_ && discard_))
            break;
        if (head_ || !pending_.empty()) {
            const bool withHead = head_.has_value();
            std::string bytes = withHead ? encodeJournalHead(*head_) : std::string();
            head_.reset();
            std::vector<JournalRecord> records;
            // Taken as a whole batch: records queued during the write wait for the next round, in
            // order.
            records.swap(pending_);
            lock.unlock();
            for (const JournalRecord& record : records)
                bytes += encodeJournalRecord(record);
            const bool wrote = write(bytes);
            // Saved first, since locking may change errno.
            const int code = errno;
            lock.lock();
            if (!wrote) {
                fail(code);
                break;
            }
            written_ += records.size() + (withHead ? 1 : 0);
            unsynced = true;
            continue;
        }
        // With a sync at 0 ms and a record written at 100 ms, the thread sleeps until 250 ms
        // unless it is woken to sync or stop.
        if (unsynced && (syncNow_ || stopping_ || Clock::now() >= lastSync + syncInterval)) {
            const std::uint64_t writtenNow = written_;
            syncNow_ = false;
            lock.unlock();
            const bool synced = sync();
            const int code = errno;
            lock.lock();
            lastSync = Clock::now();
            ++syncCount_;
            if (!synced) {
                fail(code);
                break;
            }
            synced_ = writtenNow;
            unsynced = synced_ < written_;
            durable_.notify_all();
            continue;
        }
        if (stopping_)
            break;
        if (unsynced)
            wake_.wait_until(lock, lastSync + syncInterval);
        else
            wake_.wait(lock);
    }
    running_ = false;
    durable_.notify_all();
}

} // namespace core
