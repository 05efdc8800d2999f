// The journal of unsaved edits in the terrain editors: a run that ends without saving
// leaves one, and the next run or opening of the file offers it back, with every answer
// scripted.
#include "editorfixture.h"

#include "filecallfaults.h"
#include "filefaults.h"
#include "filemessages.h"
#include "journal.h"
#include "journalbase.h"
#include "journalfolder.h"
#include "leftjournals.h"
#include "terrainfile.h"
#include "terrainjournal.h"

#include <QAction>
#include <QCoreApplication>
#include <QMouseEvent>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;
using platform::MessageAnswer;

// Passed to platform.answerChoice as the answer to the recovery offer. The enum is unscoped, so
// each name converts to its number without a cast.
enum Choice { recover = 0, discard = 1, later = 2 };

// Where the session's undo history stood.
struct History {
    // The count covers undone steps as well, and the index is how many steps are applied, so count
    // minus index steps can be redone. Two sessions with equal bytes may still differ here.
    int count;
    int index;
    bool operator==(const History&) const = default;
};

// Runs each test once per build's settings. A test scripts its answers on the platform, ends a run
// with crash() and begins the next with restart(). The file a.map is 4 cells wide and a new
// terrain 3, so a width of 3 after a restart shows that nothing was replayed.
class Recovery : public EditorTest, public ::testing::WithParamInterface<const EditorSettings*> {
protected:
    Recovery()
        : EditorTest(*GetParam())
    {
        // Done before any form exists, so the first editor started already keeps its journals in
        // this test's own folder.
        platform.setStateFolder(state.path());
        writeBytes(programFile("a.map"), core::formatTerrain(terrainOf(4, 3, 1)));
    }

    static core::TerrainMap terrainOf(int width, int height, std::int16_t texture)
    {
        core::TerrainMap terrain;
        terrain.width = width;
        terrain.height = height;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                terrain.cells(x, y) = texture;
        return terrain;
    }

    // Journals moved to the set-aside folder are not among these: tests expect an empty list while
    // the moved file exists.
    std::vector<std::string> journals() const { return journalsIn(state.path()); }

    // Ends the editor as a crash would: its journal stays.
    void crash()
    {
        // The form goes first, so no running editor holds the journal when the helper turns it
        // into one that a crash left.
        form.reset();
        leaveJournalsAsACrashWould(state.path());
    }

    // The answers to the offer must be scripted before this call, since recoverAtStart asks its
    // questions while it runs.
    void restart()
    {
        start();
        form->recoverAtStart();
    }

    // Sends one event to the middle of a cell and returns once it is handled. `button` is the one
    // that changed and `held` the ones still down: a move therefore has no button but a held one,
    // and a release the reverse.
    void mouse(QEvent::Type type, int index, Qt::MouseButton button, Qt::MouseButtons held)
    {
        const QPointF at = QRectF(form->tileView()->cell(index).rect).center();
        QMouseEvent event(type, at, form->tileView()->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(form->tileView(), &event);
    }
    // One whole stroke: press on the first cell, a move to each further one, release on the last.
    // The list must not be empty, and a list of one cell makes a plain click.
    void drag(const std::vector<int>& cells, int texture, Qt::MouseButton button = Qt::LeftButton)
    {
        form->palette()->selectCell(texture);
        mouse(QEvent::MouseButtonPress, cells.front(), button, button);
        for (std::size_t i = 1; i < cells.size(); ++i)
            mouse(QEvent::MouseMove, cells[i], Qt::NoButton, button);
        mouse(QEvent::MouseButtonRelease, cells.back(), button, Qt::NoButton);
    }
    // A rectangle filled with the texture, as the build fills one.
    void fill(int first, int second, int texture)
    {
        // Two right clicks mark opposite corners. In the build with projects that only selects, so
        // the menu command must follow; in the other the clicks alone fill the rectangle.
        drag({first}, texture, Qt::RightButton);
        drag({second}, texture, Qt::RightButton);
        if (settings.hasProjects)
            form->menuItem("RemplirSelection")->trigger();
    }
    // Index of a view cell counted row by row. With 18 columns, column 1 of row 2 would be 2 * 18
    // + 1 = 37.
    int cell(int column, int row) const { return settings.viewColumns * row + column; }

    // Strokes, a fill, undos and redos, ending with a step to redo.
    void edit()
    {
        // The stroke comes back over its second cell, so the same cell is painted twice within one
        // stroke.
        drag({cell(0, 0), cell(1, 0), cell(2, 0), cell(1, 0)}, 3);
        drag({cell(3, 1)}, 4);
        form->Annuler();
        form->Retablir();
        // Undone again so that the fill below is made with a step waiting to be redone, which it
        // drops.
        form->Annuler();
        fill(cell(1, 1), cell(3, 2), 6);
        drag({cell(0, 2), cell(0, 1)}, 7);
        // On the 4 by 3 file this leaves three steps with two applied: the first stroke and the
        // fill, with the stroke of texture 7 still to redo.
        form->Annuler();
    }

    History history() { return {form->document().history().count(), form->document().history().stack().index()}; }
    // The terrain as its file would hold it, so it can be compared both with another state of the
    // session and with a file's bytes.
    std::string bytes() const { return core::formatTerrain(form->terrain()); }

    // Members are built before the constructor's body runs, which is why the body can already use
    // this path.
    TempFolder state;
};

// Equal bytes and equal positions could still hide wrong steps, so the recovered history is also
// walked back to its beginning and forward again, and the result saved.
TEST_P(Recovery, RecoversEveryEditUndoAndRedoAsTheHistoryHadThem)
{
    for (const bool withFile : {true, false}) {
        SCOPED_TRACE(withFile ? "a terrain of a file" : "a new terrain");
        start();
        if (withFile)
            form->openFile(programFile("a.map"));
        const std::string opened = bytes();
        edit();
        const std::string edited = bytes();
        const History steps = history();
        crash();

        platform.answerChoice(recover);
        restart();
        EXPECT_EQ(bytes(), edited);
        EXPECT_EQ(history(), steps);
        EXPECT_TRUE(form->hasUnsavedChanges());
        // A recovered new terrain still has no file, hence the empty path, and the offer names it
        // as new instead of by path.
        EXPECT_EQ(form->document().file(), withFile ? programFile("a.map") : "");
        const QString offer = platform.calls().back().prompt;
        EXPECT_TRUE(offer.contains(withFile ? "du terrain « " + QString::fromStdString(programFile("a.map")) + " »" : "du nouveau terrain"))
            << offer.toStdString();
        EXPECT_EQ(journals().size(), 1u) << "the recovered edits, in this run's journal alone";

        while (form->document().history().canUndo())
            form->Annuler();
        EXPECT_EQ(bytes(), opened);
        // Redoes only as many steps as were applied at the crash. Going on while a redo is
        // possible would pass that state, because edit() leaves one step undone.
        for (int i = 0; i < steps.index; ++i)
            form->Retablir();
        EXPECT_EQ(bytes(), edited);
        platform.answerFile(QString::fromStdString(programFile("saved.map")));
        form->EnregisterSous();
        EXPECT_EQ(readBytes(programFile("saved.map")), edited);
        EXPECT_TRUE(journals().empty());
        form.reset();
    }
}

TEST_P(Recovery, ARecoveredRunThatCrashesTooIsRecoveredAgain)
{
    start();
    form->openFile(programFile("a.map"));
    edit();
    crash();
    platform.answerChoice(recover);
    restart();
    // Made on top of the replayed history, whose undone step it drops. The second journal must
    // thus hold the steps of the first run as well as this one.
    drag({cell(2, 2)}, 9);
    const std::string edited = bytes();
    const History steps = history();
    crash();

    platform.answerChoice(recover);
    restart();
    EXPECT_EQ(bytes(), edited);
    EXPECT_EQ(history(), steps);
}

// Undos past the last save and a redo beyond the steps after it: each is journaled as
// its step's own edit, never as the whole terrain, and the recovered history is the
// session's, with the saved state clean.
TEST_P(Recovery, StepsMadeBeforeTheLastSaveAreJournaledAsTheirEditsAndRecoveredWithTheHistory)
{
    start();
    form->openFile(programFile("a.map"));
    const std::string opened = bytes();
    drag({cell(0, 0)}, 3);
    drag({cell(1, 0)}, 4);
    fill(cell(0, 1), cell(2, 2), 5);
    const std::string third = bytes();
    // The positions from here: three steps applied, one undone and the save made at 2, two undos
    // to 0, three redos to 3, two undos to 1. The crash comes at 1 of 3, one step before the saved
    // state.
    form->Annuler();
    platform.answerFile(QString::fromStdString(programFile("a.map")));
    form->EnregisterSous();
    const std::string saved = bytes();
    form->Annuler();
    form->Annuler();
    for (int i = 0; i < 3; ++i)
        form->Retablir();
    form->Annuler();
    form->Annuler();
    const std::string edited = bytes();
    const History steps = history();
    ASSERT_EQ(journals().size(), 1u);
    // The file is read below while the editor still runs, so its records must have reached the
    // disk first.
    form->document().journal().waitUntilDurable();
    const core::JournalRead journal = core::readJournalFile(journals().front());
    ASSERT_TRUE(journal.contents);
    EXPECT_EQ(journal.contents->base.filePath, programFile("a.map"));
    EXPECT_TRUE(journal.contents->base.model.empty()) << "the journal still begins on the saved file";
    crash();

    platform.answerChoice(recover);
    restart();
    EXPECT_EQ(bytes(), edited);
    EXPECT_EQ(history(), steps);
    EXPECT_TRUE(form->hasUnsavedChanges());
    EXPECT_TRUE(platform.calls().back().prompt.contains("du terrain « " + QString::fromStdString(programFile("a.map")) + " »"));
    // From position 1 to 2, where the save was made: the recovered history must know which of its
    // positions the file holds.
    form->Retablir();
    EXPECT_EQ(bytes(), saved);
    EXPECT_FALSE(form->hasUnsavedChanges()) << "the saved state is the clean one";
    form->Retablir();
    EXPECT_EQ(bytes(), third);
    // Reaches the state before the first edit, which the saved file no longer holds: the steps
    // from before the save must have been recovered with their old cells.
    while (form->document().history().canUndo())
        form->Annuler();
    EXPECT_EQ(bytes(), opened);
}

// An edit after an undo past the save drops the step undone: the file then holds no
// state of the history, which comes back from where it begins.
TEST_P(Recovery, AnEditDroppingAStepMadeBeforeTheSaveIsRecoveredWithItsHistory)
{
    start();
    form->openFile(programFile("a.map"));
    const std::string opened = bytes();
    drag({cell(0, 0)}, 3);
    platform.answerFile(QString::fromStdString(programFile("a.map")));
    form->EnregisterSous();
    // Back to position 0, behind the save made at 1. The next stroke replaces the saved step, so
    // no undo or redo can lead to the file's contents any more.
    form->Annuler();
    drag({cell(1, 0)}, 4);
    const std::string edited = bytes();
    const History steps = history();
    crash();

    platform.answerChoice(recover);
    restart();
    EXPECT_EQ(bytes(), edited);
    EXPECT_EQ(history(), steps);
    EXPECT_TRUE(form->hasUnsavedChanges());
    // The file on disk has texture 3 at (0, 0), so the state as first opened can only come back
    // through the journal.
    form->Annuler();
    EXPECT_EQ(bytes(), opened);
}

// Until the folder is synced the saved file's name may not survive a power cut, which
// would bring back the old file: the journal of the edits on it must stay.
TEST_P(Recovery, ASaveWhoseFolderSyncFailsIsToldAndKeepsTheJournal)
{
    start();
    form->openFile(programFile("a.map"));
    drag({cell(0, 0)}, 3);
    // The stroke is put on disk before folder syncs begin to fail, so the failure met is the
    // save's and not the journal's.
    form->document().journal().waitUntilDurable();
    FileCallFaults calls;
    calls.failFrom(FileCallFaults::Call::syncFolder, 1, EIO);
    platform.answerFile(QString::fromStdString(programFile("a.map")));
    platform.answerMessage(MessageAnswer::ok);
    form->EnregisterSous();

    EXPECT_FALSE(warningNaming(platform, quotedPath, programFile("a.map"), "erreur de lecture ou d'écriture sur le disque").isEmpty());
    // The save must not count as done: were the document marked clean, the user could close it and
    // lose the edits' only sure copy.
    EXPECT_TRUE(form->hasUnsavedChanges());
    EXPECT_EQ(journals().size(), 1u);
}

// Follows one journal through the answers in turn: a discard taken back, a postponement, a
// recovery by opening the file, and a confirmed discard.
TEST_P(Recovery, DiscardAsksAgainAndLaterKeepsTheJournalForTheFilesNextOpening)
{
    start();
    form->openFile(programFile("a.map"));
    edit();
    const std::string edited = bytes();
    crash();

    platform.answerChoice(discard);
    // The second question guards the deletion; answered no, it must leave the journal as it was.
    platform.answerMessage(MessageAnswer::no);
    restart();
    EXPECT_EQ(platform.calls().back().buttons, int(platform::MessageButtons::yesNo));
    EXPECT_EQ(journals().size(), 1u);
    form.reset();

    platform.answerChoice(later);
    restart();
    EXPECT_EQ(form->terrain().width, 3) << "nothing replayed";
    // The answers are scripted in the order they are asked: first the file to open, then the offer
    // that its waiting journal brings up.
    platform.answerFile(QString::fromStdString(programFile("a.map")));
    platform.answerChoice(recover);
    form->ouvrir();
    EXPECT_EQ(bytes(), edited);
    form.reset();
    EXPECT_EQ(journals().size(), 1u) << "the recovered edits are unsaved again";
    // The form is already gone, so this only makes the journal left by the plain reset above look
    // like a crashed run's.
    crash();

    platform.answerChoice(discard);
    platform.answerMessage(MessageAnswer::yes);
    restart();
    EXPECT_TRUE(journals().empty());
    EXPECT_EQ(form->terrain().width, 3);
}

// The edits describe changes to the file as it was, so on other contents they would mix two
// versions. Both ways of losing that file are tried: other cells in it, and no file at all.
TEST_P(Recovery, AJournalWhoseFileChangedIsNeverReplayedButSetAside)
{
    for (const bool removed : {false, true}) {
        start();
        form->openFile(programFile("a.map"));
        edit();
        crash();
        // The name is taken now because the restart moves the journal away; the file set aside
        // keeps it.
        const std::string journal = journals().front();
        if (removed)
            fs::remove(programFile("a.map"));
        else
            writeBytes(programFile("a.map"), core::formatTerrain(terrainOf(4, 3, 2)));

        platform.answerMessage(MessageAnswer::ok);
        restart();
        const std::string aside = state.file("set-aside/" + fs::path(journal).filename().string());
        const QString told = platform.messages().back();
        EXPECT_TRUE(told.contains(removed ? "n'existe plus" : "a changé")) << told.toStdString();
        EXPECT_TRUE(told.contains(QString::fromStdString(programFile("a.map")))) << told.toStdString();
        EXPECT_TRUE(told.contains(QString::fromStdString(aside))) << told.toStdString();
        EXPECT_TRUE(fs::exists(aside));
        EXPECT_TRUE(journals().empty());
        EXPECT_EQ(form->terrain().width, 3);
        // Only the changed file is left to be opened. No answer is scripted for this opening, and
        // the bytes must be the file's own.
        if (!removed) {
            form->openFile(programFile("a.map"));
            EXPECT_EQ(bytes(), readBytes(programFile("a.map"))) << "the changed file as it is, with no question";
        }
        form.reset();
        // The next pass needs the first contents again, whichever way this one altered them.
        writeBytes(programFile("a.map"), core::formatTerrain(terrainOf(4, 3, 1)));
    }
}

TEST_P(Recovery, ATornLastRecordIsDroppedAndTheRestRecovered)
{
    start();
    form->openFile(programFile("a.map"));
    drag({cell(0, 0)}, 3);
    const std::string beforeLast = bytes();
    drag({cell(1, 0)}, 4);
    crash();
    const std::string journal = journals().front();
    // Two bytes off the end leave the last record incomplete, as a write cut short would, and the
    // record of the first stroke whole.
    fs::resize_file(journal, fs::file_size(journal) - 2);

    // Two answers are needed: one to the offer, then one to the message that not everything came
    // back.
    platform.answerChoice(recover);
    platform.answerMessage(MessageAnswer::ok);
    restart();
    EXPECT_EQ(bytes(), beforeLast);
    EXPECT_EQ(form->document().history().count(), 1);
    const QString told = platform.messages().back();
    EXPECT_TRUE(told.contains("seule la première modification a été récupérée")) << told.toStdString();
    const std::string aside = state.file("set-aside/" + fs::path(journal).filename().string());
    EXPECT_TRUE(told.contains(QString::fromStdString(aside))) << told.toStdString();
    EXPECT_TRUE(fs::exists(aside)) << "the damaged journal, until the document is saved";
    EXPECT_EQ(journals().size(), 1u) << "the recovered edit, in this run's journal";

    // Saving is what makes the damaged journal needless, so it goes together with the journal of
    // this run.
    platform.answerFile(QString::fromStdString(programFile("a.map")));
    form->EnregisterSous();
    EXPECT_FALSE(fs::exists(aside));
    EXPECT_TRUE(journals().empty());
}

// A journal made by hand, whose edit joins the step below an undone one: the editor's
// replay and tolvek-cli recover's take it alike.
TEST_P(Recovery, ReplaysAJournalAsTheCommandLineDoes)
{
    // Kept in step with the records as they are made, so it ends as the terrain that a right
    // replay must reach.
    auto session = std::make_unique<core::TerrainMap>();
    core::parseTerrain(readBytes(programFile("a.map")), *session);
    const auto base = std::get<core::JournalBase>(core::baseOfFile(core::JournalBase::Kind::terrain, programFile("a.map")));
    std::vector<core::JournalRecord> records;
    // Changes the session's cell and adds the matching record. The edit is returned so that a
    // caller can undo it on the session, as the undo record will do in the replay.
    auto paint = [&](core::JournalStep step, int x, std::int16_t texture) {
        core::TerrainEdit edit;
        edit.setCell(*session, x, 0, texture);
        records.push_back({step, core::encodeTerrainEdit(edit)});
        return edit;
    };
    // Row 0 starts as 1 1 1 1. Cell 0 becomes 3, cell 1 becomes 4 and is undone, then cell 2
    // becomes 5 as part of the first step. The row ends as 3 1 5 1, with one step in the history.
    paint(core::JournalStep::edit, 0, 3);
    paint(core::JournalStep::edit, 1, 4).undo(*session);
    records.push_back({core::JournalStep::undo, {}});
    paint(core::JournalStep::editMergedIntoLast, 2, 5);
    std::string journal = core::encodeJournalHead(base);
    for (const core::JournalRecord& record : records)
        journal += core::encodeJournalRecord(record);
    writeBytes(core::newJournalPath(state.path(), "terrain"), journal);
    // Written by hand and not left by crash(), so the file must be given the same look of an ended
    // run before the editor will offer it.
    leaveJournalsAsACrashWould(state.path());
    auto replayed = std::make_unique<core::TerrainMap>();
    core::parseTerrain(readBytes(programFile("a.map")), *replayed);
    ASSERT_EQ(core::replayTerrainJournal(records, *replayed).error, "");

    platform.answerChoice(recover);
    restart();
    EXPECT_EQ(bytes(), core::formatTerrain(*replayed));
    EXPECT_EQ(bytes(), core::formatTerrain(*session));
    EXPECT_EQ(history(), (History{1, 1})) << "the two cells are one step";
    EXPECT_EQ(platform.messages().size(), 1u) << "the offer alone";
}

// Stands in for a state disk that fills up: no file may grow beyond `room` bytes.
class FileSizeLimit {
public:
    // Lowers the soft limit alone, since a process may raise that again up to the hard one when
    // the object goes. The limit holds for every file the process writes, so keep the object's
    // scope small.
    explicit FileSizeLimit(rlim_t room)
    {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = room;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit is lifted before the signal's old handling returns; in the other order a write in
    // between could end the process.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    // A copy would restore the limit and the handler a second time, perhaps while the other object
    // is still meant to hold them.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with an error that the editor can report. As a member initializer it takes effect
    // before the constructor's body sets the limit.
    void (*oldHandler_)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old_{};
};

// The recovered run's own journal cannot be written, not at all or only in part: the old
// journal alone holds the edits until they are saved, and a crash offers them once.
TEST_P(Recovery, TheOldJournalStaysUntilTheNewOneHoldsTheEdits)
{
    for (const bool partly : {false, true}) {
        SCOPED_TRACE(partly ? "the new journal written in part" : "nothing written");
        start();
        form->openFile(programFile("a.map"));
        edit();
        const std::string edited = bytes();
        const History steps = history();
        crash();
        const std::string journal = journals().front();

        {
            // Half the old journal's size lets the new one begin but not hold all the edits; 0
            // lets nothing be written. Reading is not limited, so the old journal can still be
            // replayed.
            const FileSizeLimit full(partly ? fs::file_size(journal) / 2 : 0);
            platform.answerChoice(recover);
            platform.answerMessage(MessageAnswer::ok);
            restart();
            // Lets a failure reported through the event loop arrive while the limit still holds
            // and the scripted answer waits.
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(bytes(), edited);
        EXPECT_TRUE(platform.messages().back().contains("ne peut plus être écrit")) << platform.messages().back().toStdString();
        EXPECT_EQ(journals(), std::vector{journal}) << "the only journal that holds the edits";
        crash();

        // One answer for one offer: a half-written second journal must not bring up a question of
        // its own.
        platform.answerChoice(recover);
        restart();
        EXPECT_EQ(bytes(), edited);
        EXPECT_EQ(history(), steps);
        platform.answerFile(QString::fromStdString(programFile("a.map")));
        form->EnregisterSous();
        EXPECT_TRUE(journals().empty());
        // The save above changed the file, and the next pass must start from the same terrain as
        // this one.
        writeBytes(programFile("a.map"), core::formatTerrain(terrainOf(4, 3, 1)));
    }
}

// The two are made side by side, and one message is expected: the unreadable journal is told and
// kept aside, while the empty one goes without a word.
TEST_P(Recovery, AJournalThatCannotBeReadIsSetAsideAndAnEmptyOneDeleted)
{
    writeBytes(core::newJournalPath(state.path(), "terrain"), "");
    const std::string unreadable = core::newJournalPath(state.path(), "terrain");
    writeBytes(unreadable, "no journal");
    leaveJournalsAsACrashWould(state.path());
    ASSERT_EQ(journals().size(), 2u);

    platform.answerMessage(MessageAnswer::ok);
    restart();
    EXPECT_TRUE(journals().empty());
    ASSERT_EQ(platform.messages().size(), 1u);
    const QString told = platform.messages().front();
    EXPECT_TRUE(told.contains("ne peut pas être lu")) << told.toStdString();
    EXPECT_TRUE(told.contains(QString::fromStdString(state.file("set-aside/")))) << told.toStdString();
}

TEST_P(Recovery, AProgramThatEndsCleanlyLeavesNoJournal)
{
    struct End {
        const char* name;
        std::function<void()> run;
    };
    // Each way of ending runs on a fresh session with the same edits. The last scripts no answer,
    // because with every edit undone there is nothing to ask about.
    const std::vector<End> ends = {
        {"saved, then Quitter", [this] {
             platform.answerFile(QString::fromStdString(programFile("b.map")));
             form->EnregisterSous();
             EXPECT_TRUE(journals().empty()) << "a save ends the journal";
             form->Quitter();
         }},
        {"Quitter answered Non", [this] {
             platform.answerMessage(MessageAnswer::no);
             form->Quitter();
         }},
        {"every edit undone, then the close button", [this] {
             while (form->document().history().canUndo())
                 form->Annuler();
             form->close();
         }},
    };
    for (const End& end : ends) {
        SCOPED_TRACE(end.name);
        start();
        form->openFile(programFile("a.map"));
        edit();
        // Without this check the test could pass on an editor that never wrote a journal.
        EXPECT_EQ(journals().size(), 1u);
        end.run();
        EXPECT_TRUE(platform.ended());
        form.reset();
        EXPECT_TRUE(journals().empty());
    }
}

TEST_P(Recovery, AStateFolderThatCannotBeWrittenIsToldOnceAndEditingGoesOn)
{
    // A plain file stands where a parent folder is needed, so nothing can be created below it,
    // whatever rights the user running the test has.
    writeBytes(state.file("file"), "");
    const std::string unwritable = state.file("file/state");
    platform.setStateFolder(unwritable);
    start();
    // A single answer for the edits of two documents: opening another file must not repeat the
    // warning.
    platform.answerMessage(MessageAnswer::ok);
    edit();
    form->openFile(programFile("a.map"));
    drag({cell(0, 0)}, 5);
    // Pending reports are delivered before counting, so a second message would be seen.
    QCoreApplication::processEvents();
    ASSERT_EQ(platform.messages().size(), 1u);
    const QString told = platform.messages().front();
    EXPECT_TRUE(told.contains("« " + QString::fromStdString(unwritable) + " »")) << told.toStdString();
    EXPECT_TRUE(told.contains("désactivée")) << told.toStdString();
    EXPECT_EQ(form->terrain().cells(0, 0), 5);
}

TEST_P(Recovery, AWriteThatFailsLaterIsToldOnce)
{
    start();
    drag({cell(0, 0)}, 5);
    ASSERT_EQ(journals().size(), 1u);
    // The size read below is the limit, so the first record must be wholly on disk before it is
    // measured.
    form->document().journal().waitUntilDurable();
    {
        // The journal may grow no further: its writes fail as on a full disk.
        const FileSizeLimit full(fs::file_size(journals().front()));
        platform.answerMessage(MessageAnswer::ok);
        fill(cell(0, 0), cell(4, 2), 6);
        // Makes sure the failure has happened before the next strokes, which then meet a journal
        // already failing and must not be told again.
        form->document().journal().waitUntilDurable();
        drag({cell(1, 0)}, 7);
        drag({cell(2, 0)}, 8);
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(platform.messages().size(), 1u);
    const QString told = platform.messages().front();
    EXPECT_TRUE(told.contains("ne peut plus être écrit")) << told.toStdString();
    EXPECT_TRUE(told.contains(QString::fromStdString(state.path()))) << told.toStdString();
    EXPECT_EQ(form->terrain().cells(2, 0), 8);
}

// The suffix is chosen by comparing addresses, which works as long as tolvekSettings() returns the
// same object at each call.
INSTANTIATE_TEST_SUITE_P(Builds, Recovery, ::testing::Values(&tolvekSettings(), &liteSettings()),
    [](const auto& info) { return info.param == &tolvekSettings() ? "tolvek" : "lite"; });

} // namespace
