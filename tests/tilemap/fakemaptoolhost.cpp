/*
 * Puts a real document, parsed from map bytes, behind the questions the tools ask their window, so
 * a test can drive a tool and compare what a save would write.
 */
#include "fakemaptoolhost.h"

#include "mapfile.h"
#include "tilecode.h"

FakeMapToolHost::FakeMapToolHost(const std::string& mapBytes)
{
    document_.reset(parseMap(mapBytes).map, "");
}

int FakeMapToolHost::mapCellOf(int viewIndex) const
{
    const MAP& map = *document_.map();
    // On a map of 3 columns and 2 rows, indexes 0 to 5 are cells; -1 and 6 both give -1.
    return viewIndex >= 0 && viewIndex < map.Cols() * map.Rows() ? viewIndex : -1;
}

QRect FakeMapToolHost::viewRectOfMapCell(int cell) const
{
    const int cols = document_.map()->Cols();
    // Cell 5 of a map 3 columns wide is in column 2, row 1, so its square starts at (64, 32).
    return {cell % cols * 32, cell / cols * 32, 32, 32};
}

QImage FakeMapToolHost::pictureOfCode(const std::string& code) const
{
    QImage& picture = pictures_[code];
    // The lookup above inserts a null picture for a new code, so each code is drawn once and later
    // calls share that image.
    if (picture.isNull()) {
        const PaletteBlock block = blockOfCode(code);
        picture = QImage(1, 1, QImage::Format_RGB32);
        picture.fill(QColor(block.col * 16, block.row * 16, 0));
    }
    return picture;
}

std::string FakeMapToolHost::bytes() const
{
    return formatMap(*document_.map());
}

CellEvent at(int cell, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    return {cell, button, modifiers};
}

void expectUndoRedo(FakeMapToolHost& host, const std::string& before, const std::string& after)
{
    // A mismatch here returns before the undo, as the step to be undone did not give the expected
    // bytes.
    ASSERT_EQ(host.bytes(), after);
    host.document().undo();
    EXPECT_EQ(host.bytes(), before) << "undone";
    host.document().redo();
    EXPECT_EQ(host.bytes(), after) << "redone";
}
