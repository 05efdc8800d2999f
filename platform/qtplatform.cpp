/*
 * Answers the Platform questions with Qt's modal dialogs. Message boxes and choices are built,
 * widened by makeRoomForTitle and run with exec, after which the clicked button is mapped to an
 * answer or an index. Both file dialogs go through showFileDialog, which writes to the caller's
 * FileDialog only when a file was chosen. programFolder_ is shared: file dialogs start there while
 * no file has been chosen, and started programs get it as their working folder.
 */
#include "qtplatform.h"

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>

namespace platform {
namespace {

// "Map Files|*.map" becomes Qt's "Map Files (*.map)"; a bare pattern stays as it is.
QString qtNameFilter(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // A bare or an empty filter splits into a single part and is handed on untouched.
    if (parts.size() == 1)
        return filter;
    // Parts pair up as name and pattern: "Maps|*.map;*.scp|All|*" becomes "Maps (*.map *.scp);;All
    // (*)". Qt separates patterns with spaces, hence the replacement; a last name without a
    // pattern is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + " (" + QString(parts[i + 1]).replace(u';', u' ') + ")";
    return filters.join(";;");
}

} // namespace

QtPlatform::QtPlatform(QString applicationTitle, std::string programFolder)
    : applicationTitle_(std::move(applicationTitle))
    , programFolder_(std::move(programFolder))
{
}

std::string QtPlatform::stateFolder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation).toStdString();
}

QRect QtPlatform::availableArea(const QWidget& window) const
{
    const QScreen* screen = window.screen();
    // A window without a screen gives an empty rectangle.
    return screen ? screen->availableGeometry() : QRect();
}

std::optional<QString> QtPlatform::inputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    bool accepted = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), titleOr(title), prompt, QLineEdit::Normal,
        defaultText, &accepted);
    // The flag, not the text, tells Cancel apart from OK on an empty field.
    if (!accepted)
        return std::nullopt;
    return text;
}

MessageAnswer QtPlatform::messageBox(const QString& prompt, MessageButtons buttons, const QString& title)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(titleOr(title));
    box.setText(prompt);
    switch (buttons) {
    case MessageButtons::ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MessageButtons::yesNoCancel:
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case MessageButtons::yesNo:
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Makes Escape and closing the window count as No.
        box.setEscapeButton(QMessageBox::No);
        break;
    case MessageButtons::okWarning:
        box.setIcon(QMessageBox::Warning);
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MessageButtons::okInformation:
        box.setIcon(QMessageBox::Information);
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    makeRoomForTitle(box);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MessageAnswer::yes;
    case QMessageBox::No:
        return MessageAnswer::no;
    case QMessageBox::Cancel:
        return MessageAnswer::cancel;
    // The sets with only an OK button end here with ok; the question sets fall back to the answer
    // that declines.
    default:
        if (buttons == MessageButtons::yesNo)
            return MessageAnswer::no;
        return buttons == MessageButtons::yesNoCancel ? MessageAnswer::cancel : MessageAnswer::ok;
    }
}

int QtPlatform::choice(const QString& prompt, const QStringList& choices, const QString& title)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(titleOr(title));
    box.setText(prompt);
    box.setIcon(QMessageBox::Question);
    std::vector<QPushButton*> buttons;
    for (const QString& text : choices)
        buttons.push_back(box.addButton(text, QMessageBox::ActionRole));
    if (!buttons.empty()) {
        box.setDefaultButton(buttons.front());
        // Action buttons have no cancelling role for Qt to go by, so Escape is tied to the last
        // one here.
        box.setEscapeButton(buttons.back());
    }
    makeRoomForTitle(box);
    box.exec();
    // The list stands in the order of the choices, so a position in it is the index to return.
    // Comparing pointers keeps two choices with the same text distinct. Of three choices, the
    // second button gives 1 and an unmatched click 2; an empty list gives -1.
    const auto chosen = std::find(buttons.begin(), buttons.end(), box.clickedButton());
    return chosen == buttons.end() ? int(choices.size()) - 1 : int(chosen - buttons.begin());
}

void QtPlatform::makeRoomForTitle(QMessageBox& box)
{
    // A short message makes a narrow box whose title bar would cut the title short.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        // A flat spacer below the existing rows, across all columns, raises the grid's minimum
        // width: a title 200 pixels wide asks for 320. The title must be set before this runs,
        // since it is what gets measured.
        const int titleWidth = box.fontMetrics().horizontalAdvance(box.windowTitle()) + 120;
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0, 1,
            grid->columnCount());
    }
}

bool QtPlatform::showFileDialog(FileDialog& dialog, bool save)
{
    const QString start = dialog.fileName.isEmpty() ? QString::fromStdString(programFolder_) : dialog.fileName;
    const QString filter = qtNameFilter(dialog.filter);
    QWidget* parent = QApplication::activeWindow();
    const QString chosen = save ? QFileDialog::getSaveFileName(parent, dialog.title, start, filter)
                                : QFileDialog::getOpenFileName(parent, dialog.title, start, filter);
    if (chosen.isEmpty())
        return false;
    dialog.choose(chosen);
    return true;
}

bool QtPlatform::showOpen(FileDialog& dialog)
{
    return showFileDialog(dialog, false);
}

bool QtPlatform::showSave(FileDialog& dialog)
{
    return showFileDialog(dialog, true);
}

std::optional<std::string> QtPlatform::chooseFolder(const QString& title)
{
    // Starts from the home folder, as the game folder may be the very thing being asked for.
    const QString chosen = QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, QDir::homePath());
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.toStdString();
}

void QtPlatform::beep()
{
    QApplication::beep();
}

bool QtPlatform::startProgram(const QString& path)
{
    // The game finds its data relative to the folder it is started in.
    return QFileInfo(path).isExecutable() && QProcess::startDetached(path, {}, QString::fromStdString(programFolder_));
}

void QtPlatform::processEvents()
{
    QApplication::processEvents();
}

void QtPlatform::endProgram()
{
    QApplication::exit(0);
}

} // namespace platform
