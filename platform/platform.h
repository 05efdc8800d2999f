#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>

class QWidget;

namespace platform {

// Button sets of the message box, by their classic codes.
enum class MessageButtons { ok = 0, yesNoCancel = 3, yesNo = 4, okWarning = 48, okInformation = 64 };

enum class MessageAnswer { ok = 1, cancel = 2, yes = 6, no = 7 };

// The common file dialog. It keeps its title, filter and last choice from one use to
// the next, and a cancelled dialog leaves them as they were.
struct FileDialog {
    QString title;
    // "Map Files|*.map", a bare pattern such as "*.bmp", or empty for every file.
    QString filter;
    // The full path of the last file chosen, and its name without folder.
    QString fileName;
    QString fileTitle;

    void choose(const QString& path);
};

// What the windows ask of the desktop: dialogs, messages, the beep, starting programs.
// Windows receive it from their creator, so that tests can script every answer.
class Platform {
public:
    virtual ~Platform() = default;

    // The title that input and message boxes without a title of their own show.
    virtual QString applicationTitle() const = 0;
    // The game folder the program works on, without a trailing slash: the files the
    // programs read and write are below it.
    virtual std::string programFolder() const = 0;
    // The folder where the program keeps its own state, such as the journals of unsaved
    // edits; empty when it keeps none.
    virtual std::string stateFolder() const = 0;
    // The part of the screen showing `window` that the desktop leaves to windows.
    virtual QRect availableArea(const QWidget& window) const = 0;

    // The text typed, or nothing on Cancel. An empty title stands for the application title.
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {}) = 0;
    virtual MessageAnswer messageBox(const QString& prompt, MessageButtons buttons, const QString& title = {}) = 0;
    // A question answered by one of `choices`, the buttons' texts: the index of the one
    // chosen; closing the box chooses the last.
    virtual int choice(const QString& prompt, const QStringList& choices, const QString& title = {}) = 0;

    // Whether the user chose a file; the choice is stored in the dialog.
    virtual bool showOpen(FileDialog& dialog) = 0;
    virtual bool showSave(FileDialog& dialog) = 0;
    // The folder chosen in a folder dialog, or nothing on Cancel.
    virtual std::optional<std::string> chooseFolder(const QString& title) = 0;

    virtual void beep() = 0;
    // Starts a program without waiting for it; false when it cannot be started.
    virtual bool startProgram(const QString& path) = 0;
    // Lets pending window events run inside a long command.
    virtual void processEvents() = 0;
    // Ends the program at once.
    virtual void endProgram() = 0;
};

} // namespace platform
