#pragma once

#include "platform.h"

#include <QString>

#include <deque>
#include <optional>
#include <string>
#include <vector>

// A platform for tests: hands out queued answers and records every call. A call with
// no answer queued, or with an answer of another kind, fails the test.
class ScriptedPlatform : public platform::Platform {
public:
    enum class Kind { inputBox, messageBox, choice, showOpen, showSave, chooseFolder, beep, startProgram, processEvents, endProgram };

    struct Call {
        Kind kind;
        QString prompt; // input or message text; the program path for startProgram
        QString title; // as shown: the application title stands in for an empty one; the folder dialog's title
        int buttons = 0; // message box button code
        QString filter; // file dialogs' filter when shown
        QString defaultText;
        QStringList choices; // the buttons of a choice
    };

    ScriptedPlatform(QString applicationTitle, std::string programFolder);
    ~ScriptedPlatform() override;

    // Answers, used in the order queued.
    void answerInput(std::optional<QString> text);
    void answerMessage(platform::MessageAnswer answer);
    // The index of the button chosen in the next choice.
    void answerChoice(int chosen);
    // A file chosen in the next open or save dialog, or nothing for Cancel.
    void answerFile(std::optional<QString> path);
    // A folder chosen in the next folder dialog, or nothing for Cancel.
    void answerFolder(std::optional<QString> path);
    void answerStartProgram(bool started);
    // The state folder; empty, so that the program keeps no state, unless a test sets it.
    void setStateFolder(std::string folder) { stateFolder_ = std::move(folder); }
    // The screen area left to windows; a large screen unless a test sets it.
    void setAvailableArea(const QRect& area) { availableArea_ = area; }

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> callsOf(Kind kind) const;
    // The texts of the message boxes and choices shown, in order.
    std::vector<QString> messages() const;
    int beeps() const { return int(callsOf(Kind::beep).size()); }
    bool ended() const { return !callsOf(Kind::endProgram).empty(); }
    bool allAnswersUsed() const { return answers_.empty(); }

    QString applicationTitle() const override { return applicationTitle_; }
    std::string programFolder() const override { return programFolder_; }
    std::string stateFolder() const override { return stateFolder_; }
    QRect availableArea(const QWidget&) const override { return availableArea_; }
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    platform::MessageAnswer messageBox(const QString& prompt, platform::MessageButtons buttons, const QString& title) override;
    int choice(const QString& prompt, const QStringList& choices, const QString& title) override;
    bool showOpen(platform::FileDialog& dialog) override;
    bool showSave(platform::FileDialog& dialog) override;
    std::optional<std::string> chooseFolder(const QString& title) override;
    void beep() override;
    bool startProgram(const QString& path) override;
    void processEvents() override;
    void endProgram() override;

private:
    struct Answer {
        Kind kind;
        std::optional<QString> text;
        platform::MessageAnswer message = platform::MessageAnswer::ok;
        bool started = false;
        int chosen = 0;
    };

    bool next(Kind kind, const Call& call, Answer& answer);
    bool fileDialog(Kind kind, platform::FileDialog& dialog);

    QString applicationTitle_;
    std::string programFolder_;
    std::string stateFolder_;
    QRect availableArea_{0, 0, 3840, 2160};
    std::deque<Answer> answers_;
    std::vector<Call> calls_;
};
