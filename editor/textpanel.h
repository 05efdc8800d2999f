#pragma once

#include "projectstate.h"

#include <QGroupBox>
#include <QPointer>
#include <QString>

#include <functional>
#include <string>

class QLineEdit;
class QPlainTextEdit;
class TerrainDocument;
namespace platform {
class Platform;
}

// The text panel of the main window: the project's character and script texts and a
// dialogue file, each edited whole in a text box and saved whole, with the help
// windows that tell the game's layout of each. The texts are the document's: the boxes
// show them and hand it every change typed.
class Frame2 : public QGroupBox {
    Q_OBJECT

public:
    Frame2(platform::Platform& platform, TerrainDocument& document, QWidget* parent);

    // The buttons; each returns why it failed, empty on success. The main window's
    // project commands call the first four; a button pressed shows the failure itself.
    QString saveCharacterFile();
    QString saveScriptFile();
    QString loadCharacterFile();
    QString loadScriptFile();
    QString loadDialogueFile();
    QString saveDialogueFile();
    void showCharacterHelp();
    void showScriptHelp();
    void showDialogueHelp();

    // The texts as the files hold them: lines separated by CR LF.
    std::string characterText() const;
    std::string scriptText() const;
    std::string dialogueText() const;
    // The texts as their files hold them, for a project's start.
    void setCharacterText(const std::string& text);
    void setScriptText(const std::string& text);

    QPlainTextEdit* Text1() const { return text1_; }
    QPlainTextEdit* Text4() const { return text4_; }
    QPlainTextEdit* Text2() const { return text2_; }
    QLineEdit* Text3() const { return text3_; }

private:
    std::string projectFile(const char* extension) const;
    std::string dialogueFile() const;
    QString saveText(const std::string& path, core::TextField field);
    // Saves a text of the project, unless the project's name is no file name.
    QString saveProjectText(const char* extension, core::TextField field);
    QString loadText(const std::string& path, core::TextField field);
    // The box shows the document's text anew.
    void showText(core::TextField field);
    // Hands the document each change typed in the box.
    void follow(QPlainTextEdit* box, core::TextField field);
    void reportFailure(const QString& problem);
    // Shows a help window, making it first when it is not open.
    void showHelp(QPointer<QWidget>& window, const std::function<QWidget*()>& make);

    platform::Platform& platform_;
    TerrainDocument& document_;
    QPlainTextEdit* text1_;
    QPlainTextEdit* text4_;
    QPlainTextEdit* text2_;
    QLineEdit* text3_;
    QPointer<QWidget> form3_;
    QPointer<QWidget> form4_;
    QPointer<QWidget> form5_;
};
