#include "terraintools.h"

#include "brushtool.h"
#include "cellgrid.h"
#include "tileview.h"
#include "tileviewtoolhost.h"
#include "tileviewtools.h"

#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

TerrainTools::TerrainTools(TerrainDocument& document, TileView& view, Form2& palette,
    std::function<const core::TerrainClipboard*()> clipboard, QMenuBar& menuBar, Handlers handlers)
    : QObject(&view)
    , view_(view)
    // The status line stands at the right end of the menu bar, so that the window keeps
    // the size and layout its twips declare.
    , statusLine_(new QLabel(&menuBar))
    , host_(std::make_unique<TileViewToolHost>(document, view, palette, std::move(clipboard), *statusLine_))
    , brush_(std::make_unique<BrushTool>(*host_))
    , router_(new TileViewTools(*view.cells(), {std::move(handlers.corner), std::move(handlers.pointed)}, this))
{
    statusLine_->setObjectName("statusLine");
    statusLine_->setContentsMargins(0, 0, 8, 0);
    menuBar.setCornerWidget(statusLine_, Qt::TopRightCorner);
    router_->setCurrent(*brush_);
}

TerrainTools::~TerrainTools() = default;

// One checkable item a tool, one of them checked, each with a key that works while the
// tile view has the focus.
void TerrainTools::buildMenu(QMenuBar& menuBar)
{
    struct Tool {
        const char* name;
        const char* caption;
        Qt::Key key;
        ViewTool* tool;
        std::function<QString()> status;
    };
    const Tool tools[] = {
        {"Pinceau", "Pinceau", Qt::Key_B, brush_.get(), [this] { return brush_->status(); }},
    };
    QMenu* menu = menuBar.addMenu("Outils");
    menu->setObjectName("Outils");
    auto* group = new QActionGroup(menu);
    for (const Tool& tool : tools) {
        QAction* action = menu->addAction(tool.caption);
        action->setObjectName(tool.name);
        action->setCheckable(true);
        action->setShortcut(QKeySequence(tool.key));
        action->setShortcutContext(Qt::WidgetShortcut);
        view_.cells()->addAction(action);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, tool] {
            router_->setCurrent(*tool.tool);
            statusLine_->setText(tool.status());
        });
    }
    group->actions().front()->setChecked(true);
    statusLine_->setText(tools[0].status());
}
