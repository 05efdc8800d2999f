/*
 * Builds the main window of either build and connects its parts, with the settings and variant_
 * deciding which parts, menus and handlers exist. The constructor makes the terrain frame, then
 * the commands, the tools and the menus, each step using what the earlier ones made. The parts
 * share document_, and reach back to the window through the lambdas they are given. load() then
 * starts an untitled terrain and shows the palette. Both ways out, Quitter() and closeEvent(), ask
 * about unsaved work before endCleanly() drops the journal.
 */
#include "form1.h"

#include "appicon.h"
#include "cellgrid.h"
#include "form2.h"
#include "form6.h"
#include "overviewwindow.h"
#include "projectcommands.h"
#include "terrainfilecommands.h"
#include "textpanel.h"
#include "tilesetimport.h"
#include "tileviewtools.h"
#include "twips.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

// The lambdas given to DiskChanges use files_ and tools_, which are made only later in the body.
// They read these members when called, so none of them may run before buildTools() has finished.
Form1::Form1(platform::Platform& platform, const EditorSettings& settings)
    : platform_(platform)
    , settings_(settings)
    , variant_(form1Variant(settings.build))
    , recoveryTexts_(settings.applicationTitle)
    , recovery_(platform, recoveryTexts_)
    , diskChanges_(new DiskChanges(platform, diskChangeTexts_, document_.fileWatch(), {
          [this] { return document_.file(); },
          [this] {
              // The stroke is ended first, so that isModified() answers for a document with no
              // stroke under way.
              document_.endStroke();
              return document_.isModified();
          },
          [this] { return document_.journal().setAside(); },
          [this] {
              QStringList messages;
              // The texts are journaled only after a successful load; the messages go back to the
              // caller either way, one to a line.
              if (files_->loadTerrainFile(document_.file(), messages))
                  document_.journalUnsavedTexts();
              return messages.join('\n');
          },
          [this](const QString& text) { tools_->showStatus(text); },
      }, *this))
    , pictures_(platform, settings)
    , form2_(new Form2(platform, settings, this))
{
    document_.journal().setFolder(platform.stateFolder());
    document_.journal().onFailure([this](const core::DocumentJournal::Failure& failure) { recovery_.tellFailure(failure); });
    setObjectName("Form1");
    setWindowTitle("Vardune");
    setWindowIcon(tolvekIcon());
    // CustomizeWindowHint turns off the default title bar buttons, so only the hints listed here
    // apply and there is no minimize or maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    auto* central = new QWidget(this);
    central->setFixedSize(twipsSize(settings.windowTwips.width(), settings.windowTwips.height()));
    setCentralWidget(central);
    if (settings.hasToolbar)
        buildToolbar(central);
    buildTerrainFrame(central);
    if (settings.hasProjects) {
        // Made before buildCommands(), which hands frame2_ to the unsaved changes and project
        // commands. It covers the same rectangle as the terrain frame and starts hidden.
        frame2_ = new Frame2(platform, document_, central);
        frame2_->setGeometry(frame1_->geometry());
        frame2_->hide();
    }
    buildCommands();
    buildTools();
    buildMenus();
    // Holds the window at the size its contents ask for, and so follows the fixed size of the
    // central widget.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Defined here because destroying the unique_ptr members needs the complete types they point to.
Form1::~Form1() = default;

void Form1::buildTerrainFrame(QWidget* central)
{
    const QRect frame = settings_.terrainFrameTwips;
    frame1_ = new QGroupBox("Terrain", central);
    frame1_->setObjectName("Frame1");
    frame1_->setGeometry(twipsRect(frame.x(), frame.y(), frame.width(), frame.height()));
    tiles_ = new TileView(*frame1_, document_, settings_, pictures_);
    selection_ = new ViewSelection(platform_, settings_, *tiles_, *tileView(), this);
    // Sends the key presses of the tile view through eventFilter() before the view gets them.
    tileView()->installEventFilter(this);
}

// The commands reach the window only through what they are given here.
void Form1::buildCommands()
{
    // The two save functions look up projects_ and files_ when called, which is why unsaved_ can
    // be made before either of them.
    unsaved_ = std::make_unique<UnsavedChanges>(document_, platform_, settings_, frame2_,
        UnsavedChanges::Saves{[this] { return projects_->saveProject(); }, [this] { return files_->saveTerrainAs(); }});
    const auto askToSave = [this] { return unsaved_->askToSave(); };
    files_ = std::make_unique<TerrainFileCommands>(document_, platform_, settings_, recovery_, *diskChanges_, commonDialog1_, askToSave);
    // Takes *files_ by dereference, so files_ has to be made first.
    projects_ = std::make_unique<ProjectCommands>(document_, platform_, settings_, recovery_, frame2_, *files_, commonDialog1_,
        ProjectCommands::Window{askToSave, [this](const QString& name) { setWindowTitle("Vardune - " + name); }});
    // random_ is the same set that the tools receive and that a Ctrl+click in the palette changes,
    // so all of them see one choice of textures.
    terrainCommands_ = std::make_unique<TerrainCommands>(document_, platform_, *selection_, *tiles_, [this] { return form2_->textureToPaint(); }, random_);
    import_ = new TilesetImport(platform_, settings_, commonDialog1_, *centralWidget(), [this](bool enabled) { setCommandsEnabled(enabled); });
    connect(import_, &TilesetImport::texturesReplaced, this, [this] {
        // The tile view keeps what it shows until it draws its cells again.
        pictures_.forget();
        // Comes after the forgetting above, and before the signal that tells the overview window,
        // if that has been created.
        form2_->refreshPictures();
        emit texturesReplaced();
    });
}

void Form1::buildTools()
{
    TileViewTools::Handlers handlers;
    handlers.corner = [this](int index) { (this->*variant_.cornerRelease)(index); };
    // A variant without a pointerMove handler leaves `pointed` empty, as calling through a null
    // member pointer is undefined.
    if (variant_.pointerMove)
        handlers.pointed = [this](int index) { (this->*variant_.pointerMove)(index); };
    // Stays an empty function in a variant that does not copy, which the tools receive in place of
    // a clipboard.
    std::function<const core::TerrainClipboard*()> clipboard;
    if (variant_.copies)
        clipboard = [this] { return &terrainCommands_->clipboard(); };
    // The status line takes two fifths of the menu bar, leaving the menus the rest.
    const int statusWidth = centralWidget()->width() * 2 / 5;
    tools_ = new TerrainTools(document_, *tiles_, *form2_, std::move(clipboard), random_, *menuBar(), statusWidth, std::move(handlers));
    // A Ctrl+click in the palette adds its texture to the random set, or takes it out.
    connect(form2_, &Form2::cellCtrlClicked, this, [this](int index) { form2_->setMarked(index, random_.toggle(std::int16_t(index))); });
}

void Form1::buildMenus()
{
    for (const Menu& menu : variant_.menus) {
        // A menu without items becomes a plain action on the menu bar that runs its command
        // directly.
        if (menu.items.empty()) {
            QAction* action = menuBar()->addAction(menu.caption);
            action->setObjectName(menu.name);
            connect(action, &QAction::triggered, this, menu.command);
            continue;
        }
        QMenu* qmenu = menuBar()->addMenu(menu.caption);
        qmenu->setObjectName(menu.name);
        for (const MenuItem& item : menu.items) {
            if (item.caption == "-") {
                qmenu->addSeparator()->setObjectName(item.name);
                continue;
            }
            QAction* action = qmenu->addAction(item.caption);
            action->setObjectName(item.name);
            action->setShortcut(item.shortcut);
            connect(action, &QAction::triggered, this, item.command);
        }
        // These items are not in the variant's table; they are appended to the menu of this name,
        // after its own items.
        if (menu.name == "Terrain") {
            buildUndoItems(*qmenu);
            buildOverviewItem(*qmenu);
        }
    }
    // Outils, after every other menu.
    tools_->buildMenu(*menuBar());
}

void Form1::buildUndoItems(QMenu& menu)
{
    menu.addSeparator()->setObjectName("annulerSeparateur");
    QAction* undo = menu.addAction("Annuler");
    undo->setObjectName("Annuler");
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction* redo = menu.addAction("Rétablir");
    redo->setObjectName("Retablir");
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(undo, &QAction::triggered, this, &Form1::Annuler);
    connect(redo, &QAction::triggered, this, &Form1::Retablir);
    const UndoHistory& history = document_.history();
    // The history's signals only report later changes, so the starting state is set by hand.
    undo->setEnabled(history.canUndo());
    redo->setEnabled(history.canRedo());
    connect(&history, &UndoHistory::canUndoChanged, undo, &QAction::setEnabled);
    connect(&history, &UndoHistory::canRedoChanged, redo, &QAction::setEnabled);
}

void Form1::buildOverviewItem(QMenu& menu)
{
    menu.addSeparator()->setObjectName("apercuSeparateur");
    QAction* overview = menu.addAction("Aperçu");
    overview->setObjectName("Apercu");
    overview->setShortcut(QKeySequence(Qt::Key_F4));
    connect(overview, &QAction::triggered, this, &Form1::Apercu);
}

// Creates the window on first use and connects it to texturesReplaced() that one time. load()
// already calls this, so the window normally exists from the start, even when it is not shown.
OverviewWindow& Form1::overviewWindow()
{
    if (!overview_) {
        overview_ = new OverviewWindow(*this, *form2_, document_, settings_, platform_, *tiles_, *selection_);
        connect(this, &Form1::texturesReplaced, overview_, &OverviewWindow::texturesReplaced);
    }
    return *overview_;
}

void Form1::Apercu()
{
    overviewWindow().showWindow();
}

QAction* Form1::menuItem(const QString& name) const
{
    // findChild() searches all levels, so it finds the items inside menus as well as the actions
    // on the bar itself. It gives null for an unknown name.
    return menuBar()->findChild<QAction*>(name);
}

void Form1::load()
{
    // Runs before the palette is shown, so that the palette does not come up ahead of the recovery
    // of the textures.
    import_->recoverInterruptedImport();
    form2_->showPalette();
    // The start size is no edit: there is nothing to undo before it.
    document_.model().width = 3;
    document_.model().height = 3;
    document_.startUntitled();
    aff();
    overviewWindow().showIfKeptShown();
}

void Form1::AfficherlesTextures()
{
    form2_->showPalette();
}

void Form1::CreeFichierDeColltion()
{
    if (!form6_)
        form6_ = new Form6(platform_, settings_, this);
    form6_->showWindow();
}

void Form1::Quitter()
{
    // The collision marks are asked about first; a refusal there skips the second question and the
    // program goes on.
    if (collisionMarksSavedOrDropped() && unsaved_->askToSave(UnsavedChanges::Dialogue::asked))
        endCleanly();
}

void Form1::closeEvent(QCloseEvent* event)
{
    if (!collisionMarksSavedOrDropped() || !unsaved_->askToSave(UnsavedChanges::Dialogue::asked)) {
        // Ignoring the event keeps the window open.
        event->ignore();
        return;
    }
    endCleanly();
    event->accept();
}

bool Form1::collisionMarksSavedOrDropped()
{
    // While the collision window has never been opened there are no marks to ask about.
    return !form6_ || form6_->askToSaveMarks();
}

// Call this only once both questions have been answered: it drops the journal, from which unsaved
// changes could otherwise be recovered.
void Form1::endCleanly()
{
    // A clean end leaves no journal: the changes are saved, or the user dropped them.
    document_.dropJournal();
    platform_.endProgram();
}

void Form1::recoverAtStart()
{
    if (recovery_.offerAtStart(document_))
        showRecovered();
}

void Form1::showRecovered()
{
    // Only a recovered project changes the title; a terrain on its own leaves it as it is.
    if (unsaved_->projectIsOpen())
        setWindowTitle("Vardune - " + QString::fromStdString(document_.projectName()));
}

// The tile view's keys: the current tool's first, then the arrows, Home and End, which
// move the view.
bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tileView() && event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        // The view moves only if the tool declines the key. A true result stops the event here,
        // while a key that neither takes goes on to the tile view.
        return tools_->router().key(key) || tiles_->moveByKey(key);
    }
    return QMainWindow::eventFilter(watched, event);
}

void Form1::setCommandsEnabled(bool enabled)
{
    menuBar()->setEnabled(enabled);
    // Direct children are enough, since Qt disables what lies inside them too, and a descendant
    // disabled for its own reasons stays so afterwards. The central widget itself stays enabled,
    // so a widget added to it later remains usable.
    for (QWidget* child : centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setEnabled(enabled);
    // The palette is a window of its own, outside the central widget, and needs its own call.
    form2_->setEnabled(enabled);
}

void Form1::warn(const QString& message)
{
    platform_.messageBox(message, platform::MessageButtons::okWarning);
}
