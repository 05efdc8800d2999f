/*
 * Plays the user for code that opens dialogs: a test queues answers in advance, and each dialog
 * call is recorded and takes the answer at the front. Answers must therefore be queued in the
 * order the dialogs appear, each of the matching kind. A dialog without a fitting answer fails the
 * test and returns what a cancelled one would, so the code under test can go on. Answers still
 * queued when the object is destroyed fail the test too.
 */
#include "scriptedplatform.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace {

const char* nameOf(ScriptedPlatform::Kind kind)
{
    switch (kind) {
    case ScriptedPlatform::Kind::inputBox:
        return "input box";
    case ScriptedPlatform::Kind::messageBox:
        return "message box";
    case ScriptedPlatform::Kind::choice:
        return "choice";
    case ScriptedPlatform::Kind::showOpen:
        return "open dialog";
    case ScriptedPlatform::Kind::showSave:
        return "save dialog";
    case ScriptedPlatform::Kind::chooseFolder:
        return "folder dialog";
    case ScriptedPlatform::Kind::startProgram:
        return "program start";
    // Beeps, event processing and the program's end need no answer, so they do not reach the
    // failure message that uses these names.
    default:
        return "call";
    }
}

} // namespace

ScriptedPlatform::ScriptedPlatform(QString applicationTitle, std::string programFolder)
    : applicationTitle_(std::move(applicationTitle))
    , programFolder_(std::move(programFolder))
{
}

ScriptedPlatform::~ScriptedPlatform()
{
    EXPECT_TRUE(answers_.empty()) << answers_.size() << " scripted answers were never asked for";
}

void ScriptedPlatform::answerInput(std::optional<QString> text)
{
    // No text stands for a cancelled box; inputBox passes it on unchanged.
    answers_.push_back({Kind::inputBox, std::move(text)});
}

void ScriptedPlatform::answerMessage(platform::MessageAnswer answer)
{
    answers_.push_back({Kind::messageBox, std::nullopt, answer});
}

void ScriptedPlatform::answerChoice(int chosen)
{
    Answer answer{Kind::choice};
    // The index of the button in the list of choices, counted from 0.
    answer.chosen = chosen;
    answers_.push_back(std::move(answer));
}

void ScriptedPlatform::answerFile(std::optional<QString> path)
{
    // Either dialog form takes it; the call records which form was shown.
    answers_.push_back({Kind::showOpen, std::move(path)});
}

void ScriptedPlatform::answerFolder(std::optional<QString> path)
{
    answers_.push_back({Kind::chooseFolder, std::move(path)});
}

void ScriptedPlatform::answerStartProgram(bool started)
{
    // The message answer only fills the place before the started flag; startProgram does not look
    // at it.
    answers_.push_back({Kind::startProgram, std::nullopt, platform::MessageAnswer::ok, started});
}

std::vector<ScriptedPlatform::Call> ScriptedPlatform::callsOf(Kind kind) const
{
    std::vector<Call> found;
    for (const Call& call : calls_)
        if (call.kind == kind)
            found.push_back(call);
    return found;
}

std::vector<QString> ScriptedPlatform::messages() const
{
    std::vector<QString> texts;
    // A choice counts as a message as well, so a test expecting exactly one message also notices
    // an extra choice. Input boxes are left out.
    for (const Call& call : calls_)
        if (call.kind == Kind::messageBox || call.kind == Kind::choice)
            texts.push_back(call.prompt);
    return texts;
}

bool ScriptedPlatform::next(Kind kind, const Call& call, Answer& answer)
{
    // Recorded before the answer is checked, so even an unexpected call shows up in callsOf.
    calls_.push_back(call);
    // File answers are queued as showOpen, so a save dialog looks for that kind, while its
    // recorded call keeps showSave.
    const Kind answerKind = kind == Kind::showSave ? Kind::showOpen : kind;
    // An answer of the wrong kind stays at the front: it can still serve a later dialog of its own
    // kind, and until then it blocks those queued behind it.
    if (answers_.empty() || answers_.front().kind != answerKind) {
        ADD_FAILURE() << "unexpected " << nameOf(kind) << ": \"" << call.prompt.toStdString() << "\"";
        return false;
    }
    answer = std::move(answers_.front());
    answers_.pop_front();
    return true;
}

std::optional<QString> ScriptedPlatform::inputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    Answer answer{Kind::inputBox};
    // An empty title is recorded as the application's title, the one the user would see.
    if (!next(Kind::inputBox, {Kind::inputBox, prompt, title.isEmpty() ? applicationTitle_ : title, 0, {}, defaultText}, answer))
        return std::nullopt;
    return answer.text;
}

platform::MessageAnswer ScriptedPlatform::messageBox(const QString& prompt, platform::MessageButtons buttons, const QString& title)
{
    Answer answer{Kind::messageBox};
    if (!next(Kind::messageBox, {Kind::messageBox, prompt, title.isEmpty() ? applicationTitle_ : title, int(buttons)}, answer))
        return platform::MessageAnswer::cancel;
    return answer.message;
}

int ScriptedPlatform::choice(const QString& prompt, const QStringList& choices, const QString& title)
{
    Answer answer{Kind::choice};
    Call call{Kind::choice, prompt, title.isEmpty() ? applicationTitle_ : title};
    call.choices = choices;
    // Without an answer the last choice is returned, 2 of three, just as closing the real box
    // does.
    if (!next(Kind::choice, call, answer))
        return int(choices.size()) - 1;
    return answer.chosen;
}

bool ScriptedPlatform::fileDialog(Kind kind, platform::FileDialog& dialog)
{
    Answer answer{kind};
    // A missing answer and a cancelled dialog both return false and leave the dialog's file
    // untouched.
    if (!next(kind, {kind, {}, dialog.title, 0, dialog.filter}, answer) || !answer.text)
        return false;
    dialog.choose(*answer.text);
    return true;
}

std::optional<std::string> ScriptedPlatform::chooseFolder(const QString& title)
{
    Answer answer{Kind::chooseFolder};
    if (!next(Kind::chooseFolder, {Kind::chooseFolder, {}, title}, answer) || !answer.text)
        return std::nullopt;
    return answer.text->toStdString();
}

bool ScriptedPlatform::showOpen(platform::FileDialog& dialog)
{
    return fileDialog(Kind::showOpen, dialog);
}

bool ScriptedPlatform::showSave(platform::FileDialog& dialog)
{
    return fileDialog(Kind::showSave, dialog);
}

void ScriptedPlatform::beep()
{
    calls_.push_back({Kind::beep});
}

bool ScriptedPlatform::startProgram(const QString& path)
{
    Answer answer{Kind::startProgram};
    // The flag is read only if a fitting answer was found; otherwise the program counts as not
    // started.
    return next(Kind::startProgram, {Kind::startProgram, path}, answer) && answer.started;
}

void ScriptedPlatform::processEvents()
{
    calls_.push_back({Kind::processEvents});
    // Pending events really are delivered, so timers and queued calls of the code under test can
    // run here.
    QCoreApplication::processEvents();
}

void ScriptedPlatform::endProgram()
{
    // Only recorded: the call returns and the caller carries on, so a test can check afterwards
    // that the end was asked for.
    calls_.push_back({Kind::endProgram});
}
