// The menu commands of the main window, each handed to the class that carries it out.
#include "form1.h"

#include "projectcommands.h"
#include "terraincommands.h"
#include "terrainfilecommands.h"
#include "tilesetimport.h"

// projects_ is dereferenced without a check, like files_, terrainCommands_ and import_ below, so
// each of them has to be set before a command that uses it can run.
void Form1::openFile(const std::string& path)
{
    projects_->openFile(path);
}

void Form1::Nouveau()
{
    projects_->Nouveau();
}

void Form1::NouveauTerrain()
{
    projects_->NouveauTerrain();
}

void Form1::OuvrirSimple()
{
    projects_->OuvrirSimple();
}

void Form1::SauverProjet()
{
    projects_->saveProject();
}

void Form1::ouvrir()
{
    files_->ouvrir();
}

void Form1::EnregisterSous()
{
    files_->saveTerrainAs();
}

// Undo and redo go straight to the document and pass through no command class.
void Form1::Annuler()
{
    document_.undo();
}

void Form1::Retablir()
{
    document_.redo();
}

void Form1::Copier()
{
    terrainCommands_->Copier();
}

void Form1::Coller()
{
    terrainCommands_->Coller();
}

void Form1::RemplirSelection()
{
    terrainCommands_->RemplirSelection();
}

void Form1::RemplirSelectionExtra()
{
    terrainCommands_->RemplirSelectionExtra();
}

void Form1::AgrandirTerrain()
{
    terrainCommands_->AgrandirTerrain();
}

// The menus of both builds list this command, whereas the ones handed to terrainCommands_ stand in
// the full menu alone.
void Form1::ChargerImage()
{
    import_->ChargerImage();
}
