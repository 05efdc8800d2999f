/*
 * Lets the user mark textures in a grid and writes the marks as a collision table. The marks live
 * only in the frames of the grid's cells: toggleCell flips a frame, and tableMarks reads the
 * frames back as a list. That list is compared with savedMarks_ to tell whether anything is
 * unsaved, both on closing and when a caller asks. A closed window is emptied, and loaded_ makes
 * showWindow fill it afresh.
 */
#include "form6.h"

#include "cellgrid.h"
#include "collisiontable.h"
#include "fileio.h"
#include "filemessages.h"
#include "picture.h"
#include "texturesheet.h"
#include "twips.h"
#include "windowplacement.h"

#include <QCloseEvent>
#include <QPushButton>

#include <vector>

namespace {

// The cells of the grid. The table covers only the first collisionTableEntries of them; the rest
// can be framed but are not written.
constexpr int cellCount = 192;

} // namespace

Form6::Form6(platform::Platform& platform, const EditorSettings& settings, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , CommonDialog1(initialDialog(platform))
    , platform_(platform)
    , settings_(settings)
    , image1_(new CellGrid(this))
    , command1_(new QPushButton("Sauver", this))
{
    setObjectName("Form6");
    setWindowTitle("Colltion");
    setFixedSize(twipsSize(7725, 6180));

    image1_->setObjectName("Image1");
    layOutTextureCells(*image1_, cellCount);
    connect(image1_, &CellGrid::cellClicked, this, [this](int index, Qt::MouseButton button) {
        if (button == Qt::LeftButton)
            toggleCell(index);
    });

    command1_->setObjectName("Command1");
    command1_->setGeometry(twipsRect(120, 5880, 1095, 255));
    connect(command1_, &QPushButton::clicked, this, [this] { Sauver(); });
}

// The table goes next to the project files unless the user chose another place.
platform::FileDialog Form6::initialDialog(const platform::Platform& platform)
{
    return {"Colltion", "*.dat", QString::fromStdString(platform.programFolder() + "/data/collision.dat"), "collision.dat"};
}

void Form6::load()
{
    CommonDialog1 = initialDialog(platform_);
    unmarkAll();
    // Taken after unmarkAll, so this is a full-length list of false. An empty list would differ
    // from tableMarks and make an untouched window ask to be saved.
    savedMarks_ = tableMarks();
    writtenTable_.clear();
    for (int n = 0; n < cellCount; ++n)
        image1_->setPicture(n, {});
    for (int n = 0; n < core::collisionTableEntries; ++n)
        image1_->setPicture(n, platform::loadPicture(settings_.texturePicture(platform_.programFolder(), n)));
    loaded_ = true;
}

void Form6::showWindow()
{
    if (!loaded_)
        load();
    // Only a hidden window is placed, so an open one stays where the user moved it.
    if (!isVisible()) {
        const QWidget* owner = parentWidget() ? parentWidget() : this;
        placeOver(this, owner, platform_.availableArea(*owner));
    }
    show();
    raise();
}

void Form6::toggleCell(int index)
{
    image1_->setFramed(index, !isMarked(index));
}

bool Form6::isMarked(int index) const
{
    return image1_->cell(index).framed;
}

bool Form6::Sauver()
{
    if (!platform_.showSave(CommonDialog1))
        return false;
    // The marks are read once, so what is remembered as saved below is exactly what was written.
    const std::vector<bool> marks = tableMarks();
    const std::string path = CommonDialog1.fileName.toStdString();
    // On an error savedMarks_ keeps its old value, so the marks still count as unsaved and
    // askToSaveMarks asks again.
    if (const auto error = core::writeFileAtomically(path, core::formatCollisionTable(marks))) {
        platform_.messageBox(cannotSaveMessage(*error), platform::MessageButtons::okWarning);
        return false;
    }
    savedMarks_ = marks;
    writtenTable_ = CommonDialog1.fileTitle;
    return true;
}

bool Form6::askToSaveMarks()
{
    // The empty cells beyond the table write nothing, so their marks lose nothing.
    if (!loaded_ || tableMarks() == savedMarks_)
        return true;
    const QString table = writtenTable_.isEmpty() ? QString("La table de collision") : QString("La table de collision « %1 »").arg(writtenTable_);
    switch (platform_.messageBox(table + " a des modifications qui n'ont pas été enregistrées. Voulez-vous les enregistrer ?",
        platform::MessageButtons::yesNoCancel)) {
    case platform::MessageAnswer::yes:
        // Sauver's own result is passed on, so cancelling the file dialog or failing to write
        // stops the caller just as Cancel does.
        return Sauver();
    case platform::MessageAnswer::no:
        return true;
    default:
        return false;
    }
}

std::vector<bool> Form6::tableMarks() const
{
    std::vector<bool> marks(std::size_t(core::collisionTableEntries));
    for (int n = 0; n < core::collisionTableEntries; ++n)
        marks[std::size_t(n)] = isMarked(n);
    return marks;
}

void Form6::unmarkAll()
{
    for (int n = 0; n < cellCount; ++n)
        image1_->setFramed(n, false);
}

void Form6::closeEvent(QCloseEvent* event)
{
    // The question comes before anything is cleared, so a refused close leaves the window and its
    // marks as they were.
    if (!askToSaveMarks()) {
        event->ignore();
        return;
    }
    loaded_ = false;
    unmarkAll();
    CommonDialog1 = initialDialog(platform_);
    QWidget::closeEvent(event);
}
