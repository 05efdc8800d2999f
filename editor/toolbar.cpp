// The main window's toolbar, the start of the game and the About box.
#include "form1.h"

#include "textpanel.h"
#include "toolbaricons.h"
#include "twips.h"

#include <QAction>
#include <QGroupBox>
#include <QToolBar>

namespace {

// The key does three jobs: it picks the picture in toolbarIcon, names the action, and tells
// Toolbar1_ButtonClick which command to run. A key renamed here must be renamed in both functions
// too, or the button gets the fallback picture and its click does nothing.
struct ToolbarButton {
    const char* key; // empty: a separator
    const char* toolTip;
};

// Left to right, as the game's makers know them.
const ToolbarButton toolbarButtons[] = {
    {"aze", "Tolvek Editor"},
    {"nouveau2", "Nouveau projet"},
    {"ouvrir2", "Ouvrir un projet"},
    {"souver2", "Sauver le projet"},
    {"", ""},
    {"Terrain2", "Afficher le terrain"},
    {"Texte2", "Afficher les textes du projet"},
    {"", ""},
    {"lancer", "Lancer le jeu"},
};

} // namespace

void Form1::buildToolbar(QWidget* central)
{
    toolbar1_ = new QToolBar(central);
    toolbar1_->setObjectName("Toolbar1");
    toolbar1_->setGeometry(twipsRect(0, 0, 9360, 450));
    toolbar1_->setIconSize(QSize(24, 24));
    for (const ToolbarButton& button : toolbarButtons) {
        const QString key = button.key;
        // An empty key is tested before any action is made, so a separator never reaches
        // toolbarIcon or gets a click handler.
        if (key.isEmpty()) {
            toolbar1_->addSeparator();
            continue;
        }
        QAction* action = toolbar1_->addAction(toolbarIcon(key), button.toolTip);
        action->setObjectName(key);
        action->setToolTip(button.toolTip);
        // The key is captured by value because the click comes long after this loop's variable is
        // gone. Passing this as the context ends the connection when the form is destroyed.
        connect(action, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
    }
}

// Keys are compared exactly, capitals included. One that matches no branch, such as "aze", is
// ignored.
void Form1::Toolbar1_ButtonClick(const QString& key)
{
    if (key == "nouveau2") {
        Nouveau();
    } else if (key == "ouvrir2") {
        OuvrirSimple();
    } else if (key == "souver2") {
        SauverProjet();
    } else if (key == "Terrain2") {
        // The two frames take turns: each of these two commands shows one and hides the other, so
        // both branches must change together.
        frame1_->show();
        frame2_->hide();
    } else if (key == "Texte2") {
        frame1_->hide();
        frame2_->show();
    } else if (key == "lancer") {
        lancer();
    }
}

void Form1::lancer()
{
    const std::string game = platform_.programFolder() + "/Skyrealm.exe";
    // A failed start is only reported, with the full path that was tried, and the editor carries
    // on.
    if (!platform_.startProgram(QString::fromStdString(game)))
        warn(QString("Le jeu n'a pas pu être lancé : le programme « %1 » est introuvable ou ne peut pas démarrer.")
                 .arg(QString::fromStdString(game)));
}

void Form1::APropos()
{
    platform_.messageBox(QString("Tolvek Editor %1\n\n"
                                 "L'éditeur des terrains du jeu : peignez les cartes avec les textures, "
                                 "gérez les projets avec leurs personnages, scripts et dialogues, "
                                 "la table de collision et les textures tirées d'un tileset.")
                             .arg(TOLVEK_VERSION),
        platform::MessageButtons::okInformation);
}
