/*
 * Puts the shared MIME package into a temporary data folder and asks Qt's MIME database what it
 * makes of map files. Both types claim *.map, so the name cannot decide and the contents have to:
 * a terrain has width and height on its first line, a tile map the width alone.
 */
#include "tempfolder.h"

#include <QMimeDatabase>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

const char* const terrain = "application/x-tolvek-terrain";
const char* const tileMap = "application/x-brannicoskaro-map";

struct MapFile {
    const char* name;
    std::string bytes;
    const char* type;
};

// A header as the terrain editor prints it: the width, blanks up to column 14, the height.
std::string terrainHeader(const std::string& width, const std::string& height)
{
    // The width may be at most 14 characters long, or the unsigned subtraction would wrap. " 3 "
    // gets 11 blanks after it, so the height text starts at offset 14.
    return width + std::string(14 - width.size(), ' ') + height + "\r\n";
}

// The shared MIME package as a desktop finds it after the install: XDG_DATA_DIRS/mime/packages.
class MimeTypes : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        data_ = new TempFolder;
        fs::create_directories(data_->file("share/mime/packages"));
        // Stays empty. With XDG_DATA_HOME pointing here and XDG_DATA_DIRS at share, MIME packages
        // installed on the machine or by the user cannot sway the result.
        fs::create_directories(data_->file("home"));
        fs::copy_file(MIME_PACKAGE, data_->file("share/mime/packages/tolvek.xml"));
        // Before the first use of the database, which reads its folders once.
        setenv("XDG_DATA_DIRS", data_->file("share").c_str(), 1);
        setenv("XDG_DATA_HOME", data_->file("home").c_str(), 1);
    }
    static void TearDownTestSuite()
    {
        delete data_;
        data_ = nullptr;
    }
    // Shared by the whole suite, as the database keeps what it read first and a new folder for
    // each test would come too late.
    static TempFolder* data_;
};

TempFolder* MimeTypes::data_ = nullptr;

TEST_F(MimeTypes, TheFirstLineTellsATerrainFromATileMap)
{
    // The terrains range from negative sizes to 1001, and one has no rows at all, so the header
    // alone has to be enough. The tile maps start with a line that holds a single number.
    const MapFile files[] = {
        {"fresh.map", terrainHeader(" 3 ", " 3 ") + " 0  0  0 \r\n 0  0  0 \r\n 0  0  0 \r\n", terrain},
        {"widest.map", terrainHeader(" 1001 ", " 1001 ") + " 0  1 \r\n", terrain},
        {"negative.map", terrainHeader("-5 ", "-2 "), terrain},
        {"empty-rows.map", terrainHeader(" 0 ", " 2 ") + "\r\n\r\n", terrain},
        {"small.map", "3\r\n2\r\n000102\r\n101112\r\n", tileMap},
        {"wide.map", "32767\r\n1\r\n00\r\n", tileMap},
        {"no-rows.map", "0\r\n0\r\n", tileMap},
    };
    QMimeDatabase database;
    TempFolder folder;
    for (const MapFile& file : files) {
        // The file has to be on disk with its contents, because mimeTypeForFile looks inside when
        // the name fits more than one type.
        writeBytes(folder.file(file.name), file.bytes);
        EXPECT_EQ(database.mimeTypeForFile(QString::fromStdString(folder.file(file.name))).name().toStdString(), file.type)
            << file.name;
    }
}

TEST_F(MimeTypes, BothAreTextAndNamedForTheirProgram)
{
    QMimeDatabase database;
    for (const char* name : {terrain, tileMap}) {
        const QMimeType type = database.mimeTypeForName(name);
        ASSERT_TRUE(type.isValid()) << name;
        EXPECT_TRUE(type.inherits("text/plain")) << name;
        EXPECT_EQ(type.globPatterns(), QStringList{"*.map"}) << name;
    }
    EXPECT_EQ(database.mimeTypeForName(terrain).comment().toStdString(), "Tolvek terrain");
}

} // namespace
