// The menus of the terrain editor's two builds, and the handlers in which they differ.
#include "form1.h"

namespace {

// The caption "-" is what makes the item a separator. Its command stays null and its shortcut
// empty, from MenuItem's defaults.
MenuItem separator(const char* name)
{
    return {name, "-"};
}

// The lambda fills the variant once, at the first call. Being static, it outlives its callers, so
// a reference to it can be kept, as Form1 does in variant_.
const Form1::Variant& fullVariant()
{
    static const Form1::Variant variant = [] {
        Form1::Variant v;
        // The first string of an item is the name by which menuItem looks it up, the second the
        // caption shown. A lookup needs the exact name: "CrééFichierDeColltion" has accents that
        // its method's name lacks. APropos has no items, so the menu carries a command of its own.
        v.menus = {
            {"Fichier", "Fichier",
                {
                    {"Nouveau", "Nouveau Projet", &Form1::Nouveau},
                    {"OuvrirSimple", "Ouvrir Projet", &Form1::OuvrirSimple},
                    {"SauverProjet", "Sauver Projet", &Form1::SauverProjet},
                    separator("aze2"),
                    {"ouvrir", "Ouvrir Terrain", &Form1::ouvrir},
                    {"EnregisterSous", "Enregister Terrain", &Form1::EnregisterSous},
                    separator("aze"),
                    {"Quitter", "Quitter", &Form1::Quitter},
                }},
            {"Terrain", "Terrain",
                {
                    {"Copier", "Copier", &Form1::Copier},
                    {"Coller", "Coller", &Form1::Coller},
                    separator("azer"),
                    {"RemplirSelection", "Remplir Selection", &Form1::RemplirSelection, QKeySequence(Qt::Key_F2)},
                    {"RemplirSelectionExtra", "Remplir Selection Extra", &Form1::RemplirSelectionExtra, QKeySequence(Qt::Key_F3)},
                    {"AgrandirTerrain", "Agrandir Terrain", &Form1::AgrandirTerrain},
                    {"AfficherlesTextures", "Afficher les Textures", &Form1::AfficherlesTextures},
                    {"ChargerImage", "Charger Image", &Form1::ChargerImage},
                    {"CrééFichierDeColltion", "Créé Fichier De Collision", &Form1::CreeFichierDeColltion},
                }},
            {"APropos", "A Propos", {}, &Form1::APropos},
        };
        v.cornerRelease = &Form1::setCorner;
        v.pointerMove = &Form1::showPointedCell;
        v.copies = true;
        return v;
    }();
    return variant;
}

// The item "Nouveau" runs NouveauTerrain here and Form1::Nouveau in the full build, so the same
// item name stands for two commands.
const Form1::Variant& reducedVariant()
{
    static const Form1::Variant variant = [] {
        Form1::Variant v;
        v.menus = {
            {"Fichier", "Fichier",
                {
                    {"Nouveau", "Nouveau", &Form1::NouveauTerrain},
                    {"ouvrir", "Ouvrir", &Form1::ouvrir},
                    {"EnregisterSous", "Enregister Sous", &Form1::EnregisterSous},
                    {"Quitter", "Quitter", &Form1::Quitter},
                }},
            {"Terrain", "Terrain", {{"ChargerImage", "Charger Image", &Form1::ChargerImage}}},
        };
        // pointerMove stays null and copies false, from Variant's defaults; whoever calls
        // pointerMove must test it first.
        v.cornerRelease = &Form1::fillAtSecondCorner;
        return v;
    }();
    return variant;
}

} // namespace

// Any value other than full gets the reduced variant.
const Form1::Variant& form1Variant(EditorSettings::Build build)
{
    return build == EditorSettings::Build::full ? fullVariant() : reducedVariant();
}
