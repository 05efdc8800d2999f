#pragma once

#include "editorsettings.h"
#include "platform.h"

#include <QWidget>

#include <vector>

class CellGrid;
class QPushButton;

// The collision table editor: the texture pictures in a grid, where a click marks or
// unmarks a texture as one whose cells cannot be walked through, and "Sauver" writes
// the table of marks for the game.
class Form6 : public QWidget {
    Q_OBJECT

public:
    Form6(platform::Platform& platform, const EditorSettings& settings, QWidget* parent);

    // Fills the cells from the texture folder with nothing marked: the window's start.
    void load();
    // Shows the window, starting it afresh if the user closed it; an open window comes
    // forward with its marks.
    void showWindow();
    // The click on a cell: marks it, or unmarks it when it was marked.
    void toggleCell(int index);
    bool isMarked(int index) const;
    // Asks for a file and writes the table to it; whether it did.
    bool Sauver();
    // When the marks differ from the table last written, asks whether to write them
    // first; false when the caller must stop: Cancel, or a save cancelled or failed.
    bool askToSaveMarks();

    CellGrid* cells() const { return image1_; }
    QPushButton* Command1() const { return command1_; }

    platform::FileDialog CommonDialog1;

protected:
    // Closing discards the marks and the file last chosen, once the user agrees.
    void closeEvent(QCloseEvent* event) override;

private:
    static platform::FileDialog initialDialog(const platform::Platform& platform);
    void unmarkAll();
    std::vector<bool> tableMarks() const;

    platform::Platform& platform_;
    const EditorSettings& settings_;
    CellGrid* image1_;
    QPushButton* command1_;
    bool loaded_ = false;
    // The table's marks as last written: none before the first save.
    std::vector<bool> savedMarks_;
    // The name of the file last written, empty before the first save.
    QString writtenTable_;
};
