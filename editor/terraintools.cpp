#include "terraintools.h"

#include "brushtool.h"
#include "bucketfilltool.h"
#include "cellgrid.h"
#include "pickingtool.h"
#include "randomtextures.h"
#include "stamptool.h"
#include "tileview.h"
#include "tileviewtoolhost.h"

#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include <vector>

TerrainTools::TerrainTools(TerrainDocument& document, TileView& view, Form2& palette,
    std::function<const core::TerrainClipboard*()> clipboard, RandomTextures& random, QMenuBar& menuBar, int statusWidth, TileViewTools::Handlers handlers)
    : QObject(&view)
    , view_(view)
    , random_(random)
    // The status line stands at the right end of the menu bar, so that the window keeps
    // the size and layout its twips declare.
    , statusLine_(new QLabel(&menuBar))
    , host_(std::make_unique<TileViewToolHost>(document, view, palette, std::move(clipboard), random, *statusLine_))
    , brush_(std::make_unique<BrushTool>(*host_))
    , bucket_(std::make_unique<BucketFillTool>(*host_))
    , stamp_(host_->hasCopyBuffer() ? std::make_unique<StampTool>(*host_) : nullptr)
    , picker_(std::make_unique<PickingTool>(*host_))
    , router_(new TileViewTools(*view.cells(), std::move(handlers), this))
{
    statusLine_->setObjectName("statusLine");
    statusLine_->setContentsMargins(0, 0, 8, 0);
    statusLine_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A width of its own, so that a long text never pushes the menus off the bar.
    statusLine_->setFixedWidth(statusWidth);
    menuBar.setCornerWidget(statusLine_, Qt::TopRightCorner);
    router_->setCurrent(*brush_);
    router_->setPickingTool(picker_.get());
}

TerrainTools::~TerrainTools() = default;

// One checkable item a tool, one of them checked, each with a key that works while the
// tile view has the focus; then the random mode, on or off.
void TerrainTools::buildMenu(QMenuBar& menuBar)
{
    struct Tool {
        const char* name;
        const char* caption;
        QKeySequence key;
        ViewTool* tool;
    };
    std::vector<Tool> tools = {
        {"Pinceau", "Pinceau", QKeySequence(Qt::Key_B), brush_.get()},
        {"PotDePeinture", "Pot de peinture", QKeySequence(Qt::Key_F), bucket_.get()},
    };
    if (stamp_)
        tools.push_back({"Tampon", "Tampon", QKeySequence(Qt::Key_S), stamp_.get()});
    tools.push_back({"Pipette", "Pipette", {}, picker_.get()});

    QMenu* menu = menuBar.addMenu("Outils");
    menu->setObjectName("Outils");
    auto* group = new QActionGroup(menu);
    const auto keyed = [this, menu](const char* name, const char* caption, const QKeySequence& key) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        action->setCheckable(true);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetShortcut);
        view_.cells()->addAction(action);
        return action;
    };
    for (const Tool& tool : tools) {
        QAction* action = keyed(tool.name, tool.caption, tool.key);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, tool] {
            router_->setCurrent(*tool.tool);
            host_->showStatus(tool.tool == brush_.get() ? brush_->status() : QString(tool.caption));
        });
    }
    group->actions().front()->setChecked(true);
    host_->showStatus(brush_->status());

    menu->addSeparator()->setObjectName("aleatoireSeparateur");
    QAction* random = keyed("Aleatoire", "Aléatoire", QKeySequence(Qt::Key_D));
    connect(random, &QAction::toggled, this, [this](bool on) {
        random_.setOn(on);
        host_->showStatus(on ? "Aléatoire : oui" : "Aléatoire : non");
    });
}

void TerrainTools::showStatus(const QString& text)
{
    host_->showStatus(text);
}
