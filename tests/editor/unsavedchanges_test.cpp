// The question before a command throws away unsaved changes, each answer with scripted
// dialogs.
#include "editorfixture.h"

#include "textpanel.h"

#include <QAction>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include <filesystem>
#include <functional>
#include <set>

namespace {

using platform::MessageAnswer;
using Kind = ScriptedPlatform::Kind;

// A command the question stands before: how it is run, the first thing it does once
// it goes on, and the answer that then stops it.
struct Command {
    // Also becomes the test's suffix once everything but letters and digits is removed, so the
    // names must still differ after that.
    const char* name;
    const EditorSettings* settings;
    std::function<void(Form1&)> run;
    // Must be a kind that neither the question nor the save uses; otherwise wentOn() would take
    // those for the command going on.
    Kind firstCall;
    // Queues its answer before the command runs. Without it, a command that goes on would reach a
    // dialog with no answer.
    std::function<void(ScriptedPlatform&)> stopAfterGoingOn;
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as
// Command. It makes a failure show the name instead of raw bytes.
void PrintTo(const Command& command, std::ostream* out)
{
    *out << command.name;
}

const std::vector<Command>& commands()
{
    // An empty answer stands for a cancelled input box, so the command stops before it replaces
    // the terrain.
    const auto stopAtInput = [](ScriptedPlatform& platform) { platform.answerInput(std::nullopt); };
    const auto nothing = [](ScriptedPlatform&) {};
    // Built once on the first call. Each entry carries its own settings, so the fixture starts the
    // build that has the command.
    static const std::vector<Command> all = {
        {"Nouveau Projet", &tolvekSettings(), [](Form1& form) { form.menuItem("Nouveau")->trigger(); }, Kind::inputBox, stopAtInput},
        {"Ouvrir Projet", &tolvekSettings(), [](Form1& form) { form.menuItem("OuvrirSimple")->trigger(); }, Kind::inputBox, stopAtInput},
        {"Ouvrir Terrain", &tolvekSettings(), [](Form1& form) { form.menuItem("ouvrir")->trigger(); }, Kind::showOpen,
            [](ScriptedPlatform& platform) { platform.answerFile(std::nullopt); }},
        {"Quitter", &tolvekSettings(), [](Form1& form) { form.menuItem("Quitter")->trigger(); }, Kind::endProgram, nothing},
        {"the close button", &tolvekSettings(), [](Form1& form) { form.close(); }, Kind::endProgram, nothing},
        {"the reduced build's Nouveau", &liteSettings(), [](Form1& form) { form.menuItem("Nouveau")->trigger(); }, Kind::inputBox, stopAtInput},
        {"the reduced build's Quitter", &liteSettings(), [](Form1& form) { form.menuItem("Quitter")->trigger(); }, Kind::endProgram, nothing},
    };
    return all;
}

class UnsavedChanges : public EditorTest, public ::testing::WithParamInterface<Command> {
protected:
    UnsavedChanges()
        : EditorTest(*GetParam().settings)
    {
        start();
        // The window has to be visible for the close command and for windowStays(), which reads
        // its visibility after the command.
        form->show();
    }

    // A whole stroke on one cell without mouse events: choosing the texture makes no step, the
    // release on the cell does.
    void paint(int index, int texture)
    {
        form->palette()->selectCell(texture);
        form->Image1_MouseUp(index, Qt::LeftButton);
    }
    void mouse(QEvent::Type type, int index, Qt::MouseButtons held)
    {
        const QPointF at = QRectF(form->tileView()->cell(index).rect).center();
        // A move names no button of its own and carries only the held ones, as Qt does.
        QMouseEvent event(type, at, form->tileView()->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
            held, Qt::NoModifier);
        QCoreApplication::sendEvent(form->tileView(), &event);
    }
    // Whether the command went on after the question, and what was asked.
    bool wentOn() const { return firstCallOf(GetParam().firstCall) < platform.calls().size(); }
    // The position of the first call of this kind, or the number of calls when there is none. With
    // 3 calls and no match it gives 3, which wentOn() reads as not reached and which also lets two
    // kinds be compared by order.
    std::size_t firstCallOf(Kind kind) const
    {
        const auto& calls = platform.calls();
        return std::size_t(std::find_if(calls.begin(), calls.end(), [&](const ScriptedPlatform::Call& call) { return call.kind == kind; }) - calls.begin());
    }
    std::set<std::string> programFiles() const
    {
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path()))
            found.insert(entry.path().string());
        return found;
    }
    // Every message box counts, a failure notice as well as the question itself.
    std::vector<ScriptedPlatform::Call> questions() const { return platform.callsOf(Kind::messageBox); }
    void run() { GetParam().run(*form); }
    // The window's close is taken back when the command stops.
    bool windowStays() const { return form->isVisible(); }
};

TEST_P(UnsavedChanges, NothingIsAskedWithoutChanges)
{
    // Painted and undone: there is still something to redo, but the terrain is back at its saved
    // state, and only that decides whether to ask.
    paint(0, 4);
    form->menuItem("Annuler")->trigger();
    GetParam().stopAfterGoingOn(platform);
    run();
    EXPECT_TRUE(questions().empty());
    EXPECT_TRUE(wentOn());
}

TEST_P(UnsavedChanges, CancelChangesNothing)
{
    paint(0, 4);
    platform.answerMessage(MessageAnswer::cancel);
    // No stopping answer is queued here, since the command must end at the question.
    run();
    ASSERT_EQ(questions().size(), 1u);
    EXPECT_EQ(questions()[0].prompt, "Le nouveau terrain a des modifications qui n'ont pas été enregistrées. Voulez-vous les enregistrer ?");
    EXPECT_EQ(questions()[0].buttons, int(platform::MessageButtons::yesNoCancel));
    EXPECT_FALSE(wentOn());
    EXPECT_TRUE(windowStays());
    EXPECT_EQ(form->terrain().cells(0, 0), 4);
    EXPECT_TRUE(form->hasUnsavedChanges());
}

TEST_P(UnsavedChanges, AStrokeStillBeingDrawnIsAChangeThatBecomesOneStep)
{
    form->palette()->selectCell(4);
    // There is no release after these events, so the stroke is still open when the command runs.
    mouse(QEvent::MouseButtonPress, 0, Qt::LeftButton);
    mouse(QEvent::MouseMove, 1, Qt::LeftButton);
    mouse(QEvent::MouseMove, 2, Qt::LeftButton);
    ASSERT_EQ(form->terrain().cells(2, 0), 4);
    platform.answerMessage(MessageAnswer::cancel);
    run();
    EXPECT_EQ(questions().size(), 1u) << "the button is still held";
    EXPECT_FALSE(wentOn());
    EXPECT_TRUE(windowStays());
    // The command itself has closed the stroke, and the three cells became a single step.
    EXPECT_EQ(form->document().history().count(), 1);
    form->menuItem("Annuler")->trigger();
    EXPECT_EQ(form->terrain().cells(1, 0), 0) << "one step takes the stroke back";
    EXPECT_EQ(form->terrain().cells(2, 0), 0);
}

TEST_P(UnsavedChanges, NotSavingGoesOn)
{
    paint(0, 4);
    // Taken after painting and before the command. It holds paths, not contents, so it shows new
    // or removed files.
    const std::set<std::string> before = programFiles();
    platform.answerMessage(MessageAnswer::no);
    GetParam().stopAfterGoingOn(platform);
    run();
    EXPECT_TRUE(wentOn());
    EXPECT_EQ(programFiles(), before) << "nothing is saved";
}

TEST_P(UnsavedChanges, SavingAsksForTheFileAndGoesOnOnceSaved)
{
    paint(0, 4);
    platform.answerMessage(MessageAnswer::yes);
    // The order follows the command: the question, the save dialog, then the command's own first
    // dialog.
    platform.answerFile(QString::fromStdString(programFile("t.map")));
    GetParam().stopAfterGoingOn(platform);
    run();
    EXPECT_TRUE(wentOn());
    // The first line holds width 3 and height 3, then come three rows with a blank on each side of
    // every number. The 4 is the painted cell 0.
    EXPECT_EQ(readBytes(programFile("t.map")), " 3 " + std::string(11, ' ') + " 3 \r\n 4  0  0 \r\n 0  0  0 \r\n 0  0  0 \r\n");
    EXPECT_LT(firstCallOf(Kind::showSave), firstCallOf(GetParam().firstCall)) << "the save comes first";
}

TEST_P(UnsavedChanges, ACancelledOrFailedSaveStopsTheCommand)
{
    // No file stands for a cancelled dialog. The second path lies in a folder that does not exist,
    // so the write fails. It has to come last, because the check after the loop reads the last
    // message.
    for (const std::optional<std::string>& file : {std::optional<std::string>(), std::optional<std::string>("missing/t.map")}) {
        paint(0, 4);
        platform.answerMessage(MessageAnswer::yes);
        platform.answerFile(file ? std::optional(QString::fromStdString(programFile(*file))) : std::nullopt);
        // Only the failed save shows a message; a cancelled one ends silently and would leave this
        // answer unused.
        if (file)
            platform.answerMessage(MessageAnswer::ok);
        run();
        EXPECT_FALSE(wentOn()) << (file ? "a failed save" : "a cancelled save");
        EXPECT_TRUE(windowStays());
        EXPECT_TRUE(form->hasUnsavedChanges());
    }
    EXPECT_EQ(platform.messages().back().left(32), "Impossible d'enregistrer le fich") << "the failure is told";
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, UnsavedChanges, ::testing::ValuesIn(commands()), [](const auto& info) {
    // GoogleTest allows only letters, digits and underscores here, so "Nouveau Projet" becomes
    // NouveauProjet. The cast keeps std::isalnum within the range of values it accepts.
    std::string name;
    for (const char c : std::string(info.param.name))
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
    return name;
});

// In the full editor, with a project open.
using ProjectChanges = EditorTest;

TEST_F(ProjectChanges, TheQuestionNamesTheProjectAndSavesIt)
{
    start();
    platform.answerInput("ferme");
    platform.answerInput("4");
    platform.answerInput("3");
    // Takes the three answers as project name, width and height. The project counts as unsaved
    // from the start, so Quitter asks right away.
    form->Nouveau();
    // No file answer follows: a project is saved under its own name in the data folder, without a
    // dialog.
    platform.answerMessage(MessageAnswer::yes);
    form->Quitter();
    ASSERT_FALSE(platform.messages().empty());
    EXPECT_EQ(platform.messages().back(), "Le projet « ferme » a des modifications qui n'ont pas été enregistrées. Voulez-vous les enregistrer ?");
    EXPECT_TRUE(std::filesystem::exists(programFile("data/ferme.map")));
    EXPECT_TRUE(std::filesystem::exists(programFile("data/ferme.per")));
    EXPECT_TRUE(platform.ended()) << "Sauver Projet wrote every file";
}

TEST_F(ProjectChanges, TheProjectTextsCountUntilSaved)
{
    start();
    platform.answerInput("ferme");
    platform.answerInput("4");
    platform.answerInput("3");
    form->Nouveau();
    // Sets the saved point that each of the text changes below is measured against.
    form->SauverProjet();
    EXPECT_FALSE(form->hasUnsavedChanges());
    form->textPanel()->Text1()->appendPlainText("1 1 1");
    EXPECT_TRUE(form->hasUnsavedChanges());
    form->SauverProjet();
    EXPECT_FALSE(form->hasUnsavedChanges());
    form->textPanel()->Text4()->appendPlainText("2");
    EXPECT_TRUE(form->hasUnsavedChanges());
    platform.answerMessage(MessageAnswer::cancel);
    form->OuvrirSimple();
    // The last line is the 2 just appended, so cancelling has kept the text.
    EXPECT_EQ(form->textPanel()->scriptText(), "1\r\n0 0 3 terrain 0 0\r\n2");
    // Declining the save and opening the same project reads the texts from disk, which drops the 2
    // and leaves nothing unsaved.
    platform.answerMessage(MessageAnswer::no);
    platform.answerInput("ferme");
    form->OuvrirSimple();
    EXPECT_FALSE(form->hasUnsavedChanges()) << "the texts read again";
}

TEST_F(ProjectChanges, AFailedProjectSaveStops)
{
    start();
    platform.answerInput("ferme");
    platform.answerInput("4");
    platform.answerInput("3");
    form->Nouveau();
    // A folder in the place of the .per file makes writing that file fail.
    std::filesystem::create_directories(programFile("data/ferme.per"));
    platform.answerMessage(MessageAnswer::yes);
    // Acknowledges the failure message that follows the question.
    platform.answerMessage(MessageAnswer::ok);
    form->Quitter();
    EXPECT_FALSE(platform.ended());
    EXPECT_EQ(platform.messages().size(), 2u) << "the question, then what failed";
}

} // namespace
