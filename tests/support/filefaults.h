#pragma once

#include "scriptedplatform.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

// The file faults the programs' writers and readers are run against, and the checks
// every writer and reader owes its user whatever the program.

// Gives up root for the calling thread alone while it lives, so that permissions apply
// to the window's own file calls. The raw system calls matter: the C library's wrappers
// would change every thread of the process, Qt's included, and make the way back fail.
class UnprivilegedThread {
public:
    explicit UnprivilegedThread(bool wanted);
    ~UnprivilegedThread();
    UnprivilegedThread(const UnprivilegedThread&) = delete;
    UnprivilegedThread& operator=(const UnprivilegedThread&) = delete;

private:
    bool active_;
};

// A 64 KB file system mounted over a folder while it lives, filled up but for one file.
class FullDisk {
public:
    FullDisk() = default;
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // Mounts on `point`, writes `keepBytes` to `keep` in it and fills the rest; false
    // when mounting is not allowed here.
    bool mount(const std::string& point, const std::string& keep, const std::string& keepBytes);

private:
    std::string point_;
};

// Every entry of a folder, with the bytes of those that are files.
std::map<std::string, std::string> filesIn(const std::string& folder);

// How a program quotes a file in its messages.
using QuotePath = QString (*)(const std::string& path);

// The one warning shown (buttons code 48), checked to name `path` and give `reason`;
// empty when there was not exactly one message.
QString warningNaming(const ScriptedPlatform& platform, QuotePath quote, const std::string& path, const QString& reason);

// Inputs that several readers meet.
std::string binaryGarbage();
// A bitmap declaring `width` × `height` pixels that holds none of them.
std::string bitmapHeaderOnly(std::uint32_t width, std::uint32_t height);
// A PNG declaring 30000 × 30000 pixels.
std::string hugePngHeader();

// What can stand in the way of a writer.
enum class Fault { missingFolder, readOnlyFolder, readOnlyFile, fullDisk, targetIsFolder, symbolicLink };

const char* nameOf(Fault fault);
inline void PrintTo(Fault fault, std::ostream* out) { *out << nameOf(fault); }
const std::vector<Fault>& everyFault();

// A command that writes a file, as a writer table runs it.
struct WriteCommand {
    std::string folder; // the folder it writes in
    std::string file; // the file the fault is put on
    std::string firstFile; // the first file it makes in the folder, named when the folder fails
    std::string linkTarget; // where the file points when it is a symbolic link
    std::string newBytes; // what a good write puts in the file
    QString successMessage; // what a good write shows; empty for nothing
    std::function<void()> aim; // queues the answers the command asks for first
    std::function<void()> run;
};

// Puts `fault` on the command's file, which held old bytes, and runs the command. A
// fault must leave every file of the folder as it was, with no temporary file left,
// show one warning naming the file and `reason`, and claim no success; a symbolic link
// is kept and its target receives the whole new file. False, with nothing run, when
// the fault cannot be made here.
bool runAgainst(Fault fault, const WriteCommand& command, ScriptedPlatform& platform, QuotePath quote, const QString& reason);

// How a reader's input is made: it may be no file at all.
enum class Made { missing, unreadable, folder, huge, bytes };

// An input a reader may meet and what it must make of it: a refusal whose message names
// the file and gives `reason`, or, when `reason` is empty, a tolerated result.
struct Input {
    const char* name;
    Made made;
    std::string bytes;
    QString reason; // why it is refused; empty when it is read
    QString warning = {}; // what the user is told of a file read all the same
};

// A command that reads a file, as a reader table runs it.
struct ReadCommand {
    std::string path;
    std::function<void()> aim; // queues the answers the command asks for first
    std::function<void()> run;
};

// Makes the input at the command's path, runs the command and checks a refusal's
// warning; true when the input was tolerated, with no message shown.
bool runOn(const Input& input, const ReadCommand& command, ScriptedPlatform& platform, QuotePath quote);

// Test names for the tables: the writer's or reader's name, then the fault's or input's.
template<typename Table>
std::string writerCaseName(const ::testing::TestParamInfo<std::tuple<int, Fault>>& info)
{
    return std::string(Table::writers()[std::size_t(std::get<0>(info.param))].name) + nameOf(std::get<1>(info.param));
}

template<typename Table>
std::string readerCaseName(const ::testing::TestParamInfo<std::tuple<int, int>>& info)
{
    return std::string(Table::readers()[std::size_t(std::get<0>(info.param))].name)
        + Table::inputs()[std::size_t(std::get<1>(info.param))].name;
}

#define INSTANTIATE_WRITER_TABLE(Table)                                                                    \
    INSTANTIATE_TEST_SUITE_P(EveryWriter, Table,                                                           \
        ::testing::Combine(::testing::Range(0, int(Table::writers().size())),                             \
            ::testing::ValuesIn(everyFault())),                                                            \
        writerCaseName<Table>)

#define INSTANTIATE_READER_TABLE(Table)                                                                    \
    INSTANTIATE_TEST_SUITE_P(EveryInput, Table,                                                            \
        ::testing::Combine(::testing::Range(0, int(Table::readers().size())),                             \
            ::testing::Range(0, int(Table::inputs().size()))),                                             \
        readerCaseName<Table>)
