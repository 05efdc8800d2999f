/*
 * Puts real faults and odd contents on the disk, runs a program's command against them, then
 * checks the files and what the user was told. For writers, runAgainst has makeFault prepare the
 * folder, lists it, runs the command and compares the list; for readers, runOn makes the input and
 * checks the messages. Both queue the dialog answers before the command runs. Permission faults
 * run under UnprivilegedThread, because root passes permission checks.
 */
#include "filefaults.h"

#include "bmp.h"
#include "fileio.h"
#include "tempfolder.h"

#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace fs = std::filesystem;

UnprivilegedThread::UnprivilegedThread(bool wanted)
    : active_(wanted && ::geteuid() == 0)
{
    // The group changes first, while the thread still has the right to change it. The saved ids
    // stay 0, which is what lets the destructor become root again.
    if (active_ && (::syscall(SYS_setresgid, 65534, 65534, 0) != 0 || ::syscall(SYS_setresuid, 65534, 65534, 0) != 0))
        throw std::runtime_error("cannot give up root");
}

UnprivilegedThread::~UnprivilegedThread()
{
    // The reverse order: the user id comes back through the saved 0, and with it the right to set
    // the group ids.
    if (active_) {
        ::syscall(SYS_setresuid, 0, 0, 0);
        ::syscall(SYS_setresgid, 0, 0, 0);
    }
}

FullDisk::~FullDisk()
{
    // The point is empty unless mounting succeeded. MNT_DETACH takes the mount out of the folder
    // tree even if a file on it is still open.
    if (!point_.empty())
        ::umount2(point_.c_str(), MNT_DETACH);
}

bool FullDisk::mount(const std::string& point, const std::string& keep, const std::string& keepBytes)
{
    if (::mount("tmpfs", point.c_str(), "tmpfs", 0, "size=64k") != 0)
        return false;
    point_ = point;
    // Written before the filler, while there is still room for it.
    writeBytes(keep, keepBytes);
    const int fd = ::open((point + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    const char block[4096] = {};
    // A partial write still counts as progress; the loop ends when not one more byte fits.
    while (::write(fd, block, sizeof block) > 0) {
    }
    ::close(fd);
    return true;
}

std::map<std::string, std::string> filesIn(const std::string& folder)
{
    std::map<std::string, std::string> files;
    std::error_code ignored;
    // A folder that cannot be opened gives an empty map instead of an exception, so a missing
    // folder can be listed too.
    for (const auto& entry : fs::directory_iterator(folder, ignored))
        files[entry.path().filename().string()] = entry.is_regular_file() ? readBytes(entry.path().string()) : "(not a file)";
    return files;
}

QString warningNaming(const ScriptedPlatform& platform, QuotePath quote, const std::string& path, const QString& reason)
{
    const auto messages = platform.messages();
    EXPECT_EQ(messages.size(), 1u);
    // The checks below use back(), which needs a message to be there.
    if (messages.size() != 1)
        return {};
    EXPECT_EQ(platform.callsOf(ScriptedPlatform::Kind::messageBox).back().buttons, 48);
    EXPECT_TRUE(messages.back().contains(quote(path))) << messages.back().toStdString();
    EXPECT_TRUE(messages.back().contains(reason)) << messages.back().toStdString();
    return messages.back();
}

std::string binaryGarbage()
{
    using namespace std::string_literals;
    // The s suffix keeps the whole length; as a plain C string it would end at the first zero
    // byte.
    return "\x7F\x00\x81PK\x03\x04\xFF\xFEgarbage"s;
}

std::string bitmapHeaderOnly(std::uint32_t width, std::uint32_t height)
{
    // The first 54 bytes are the headers of a real one-pixel bitmap; cutting there drops the
    // pixel.
    std::string bytes = core::encodeBmp(core::makePicture(1, 1)).substr(0, 54);
    // Width and height are stored low byte first: a width of 300 gives 44, 1, 0, 0 at offsets 18
    // to 21.
    for (int i = 0; i < 4; ++i) {
        bytes[std::size_t(18 + i)] = char(width >> (8 * i));
        bytes[std::size_t(22 + i)] = char(height >> (8 * i));
    }
    return bytes;
}

std::string hugePngHeader()
{
    using namespace std::string_literals;
    return "\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR\x00\x00\x75\x30\x00\x00\x75\x30\x08\x06\x00\x00\x00\x66\x27\xF8\xBA"
           "\x00\x00\x00\x00IDAT\x35\xAF\x06\x1E"s;
}

// These names become part of GoogleTest case names, so they must be unique and hold only letters,
// digits or underscores.
const char* nameOf(Fault fault)
{
    switch (fault) {
    case Fault::missingFolder:
        return "MissingFolder";
    case Fault::readOnlyFolder:
        return "ReadOnlyFolder";
    case Fault::readOnlyFile:
        return "ReadOnlyFile";
    case Fault::fullDisk:
        return "FullDisk";
    case Fault::targetIsFolder:
        return "TargetIsFolder";
    case Fault::symbolicLink:
        return "SymbolicLink";
    }
    return "";
}

const std::vector<Fault>& everyFault()
{
    // Built on the first call, so it is ready even when test tables ask for it during static
    // initialization. A new fault must be added here to be run.
    static const std::vector<Fault> all = {Fault::missingFolder, Fault::readOnlyFolder, Fault::readOnlyFile,
        Fault::fullDisk, Fault::targetIsFolder, Fault::symbolicLink};
    return all;
}

namespace {

const std::string oldBytes = "old bytes\r\n";

// Puts the fault on the file, which holds old bytes unless its folder is gone; false
// when it cannot be made here.
bool makeFault(Fault fault, const WriteCommand& command, FullDisk& disk)
{
    const std::string& place = command.folder;
    const std::string target = place + "/" + command.file;
    // Handled first, because everything after this creates the folder.
    if (fault == Fault::missingFolder) {
        fs::remove_all(place);
        return true;
    }
    fs::create_directories(place);
    writeBytes(target, oldBytes);
    switch (fault) {
    case Fault::missingFolder:
        break;
    case Fault::readOnlyFolder:
        ::chmod(place.c_str(), 0555);
        break;
    case Fault::readOnlyFile:
        // Only the target is read-only: the folder and its other files stay open to all.
        ::chmod(place.c_str(), 0777);
        // The loop opens up the target as well, so the target's own mode has to be set after it.
        for (const auto& entry : fs::directory_iterator(place))
            ::chmod(entry.path().c_str(), 0666);
        ::chmod(target.c_str(), 0444);
        break;
    case Fault::fullDisk:
        // The mount hides the file just written in the folder, so the old bytes are written again
        // inside it.
        return disk.mount(place, target, oldBytes);
    case Fault::targetIsFolder:
        // The name must be free before a folder, or below a link, can take it.
        fs::remove(target);
        fs::create_directory(target);
        break;
    case Fault::symbolicLink:
        fs::remove(target);
        writeBytes(command.linkTarget, oldBytes);
        fs::create_symlink(command.linkTarget, target);
        break;
    }
    return true;
}

} // namespace

bool runAgainst(Fault fault, const WriteCommand& command, ScriptedPlatform& platform, QuotePath quote, const QString& reason)
{
    // Lives until the return, so the checks below still see the full disk and not the folder under
    // it.
    FullDisk disk;
    if (!makeFault(fault, command, disk))
        return false;
    const std::string& place = command.folder;
    const std::string target = place + "/" + command.file;
    const auto before = filesIn(place);

    // Answers are taken in the order queued, so those for the command's own dialogs go in before
    // the one for the closing message.
    command.aim();
    // A symbolic link is no obstacle, so it brings a message only if the command reports success;
    // the other faults each bring a warning.
    if (fault != Fault::symbolicLink || !command.successMessage.isEmpty())
        platform.answerMessage(platform::MessageAnswer::ok);
    {
        // Limited to this block, so that the checks afterwards read the files with full rights
        // again.
        const UnprivilegedThread unprivileged(fault == Fault::readOnlyFolder || fault == Fault::readOnlyFile);
        command.run();
    }

    if (fault == Fault::symbolicLink) {
        EXPECT_TRUE(fs::is_symlink(target));
        EXPECT_EQ(readBytes(command.linkTarget), command.newBytes) << "the link's target is written whole";
        const auto messages = platform.messages();
        EXPECT_EQ(messages, command.successMessage.isEmpty() ? std::vector<QString>{} : std::vector{command.successMessage});
        return true;
    }
    // When the folder itself is the obstacle, the command fails at the first file it makes there,
    // so the warning names that one.
    const bool onFolder = fault == Fault::missingFolder || fault == Fault::readOnlyFolder || fault == Fault::fullDisk;
    const QString message = warningNaming(platform, quote, place + "/" + (onFolder ? command.firstFile : command.file), reason);
    if (!command.successMessage.isEmpty()) {
        EXPECT_FALSE(message.contains(command.successMessage)) << "no success after a failure";
    }
    EXPECT_EQ(filesIn(place), before) << "every file is as it was and no temporary file is left";
    // A missing folder and an empty one list alike, so the comparison above would not notice if
    // the command had created it.
    if (fault == Fault::missingFolder) {
        EXPECT_FALSE(fs::exists(place));
    }
    return true;
}

bool runOn(const Input& input, const ReadCommand& command, ScriptedPlatform& platform, QuotePath quote)
{
    const std::string& path = command.path;
    fs::create_directories(fs::path(path).parent_path());
    if (input.made == Made::folder)
        fs::create_directory(path);
    else if (input.made != Made::missing)
        writeBytes(path, input.bytes);
    if (input.made == Made::unreadable)
        ::chmod(path.c_str(), 0);
    // Grows the file to one byte past the reading limit without writing its contents.
    if (input.made == Made::huge)
        fs::resize_file(path, core::maxReadBytes + 1);

    command.aim();
    // Queued only when a message is due, since ScriptedPlatform fails the test over an answer left
    // unused.
    if (!input.reason.isEmpty() || !input.warning.isEmpty())
        platform.answerMessage(platform::MessageAnswer::ok);
    {
        const UnprivilegedThread unprivileged(input.made == Made::unreadable);
        command.run();
    }
    if (!input.reason.isEmpty()) {
        warningNaming(platform, quote, path, input.reason);
        return false;
    }
    if (!input.warning.isEmpty())
        warningNaming(platform, quote, path, input.warning);
    else
        EXPECT_EQ(platform.messages(), std::vector<QString>{});
    return true;
}
