/*
 * Builds the French messages about unsaved terrain edits left in a journal: the offer to recover
 * them, the confirmation before they are deleted, and the reports of a recovery or a journal that
 * failed. Each method makes its text from its arguments and the program's name and changes
 * nothing; asking the user and acting on the answer belong to the caller. Two helpers give the
 * phrases that several messages share.
 */
#include "terrainrecoverytexts.h"

#include "filemessages.h"

namespace {

// "du terrain « path »", or "du nouveau terrain" for one that has no file.
QString ofTerrain(const std::string& file)
{
    return file.empty() ? QString("du nouveau terrain") : "du terrain " + quotedPath(file);
}

QString keptUntilDeleted(const std::string& keptAt)
{
    // The path goes in twice, quoted for the sentence and bare inside the command. Both are given
    // in one arg call, which fills the places in a single pass, so a "%2" within a path is not
    // filled in its turn.
    return QString("Leur journal est gardé dans %1 jusqu'à ce que vous le supprimiez ; « tolvek-cli recover %2 SORTIE "
                   "--onto FICHIER » les reporte sur le fichier que vous nommez.")
        .arg(quotedPath(keptAt), QString::fromStdString(keptAt));
}

} // namespace

TerrainRecoveryTexts::TerrainRecoveryTexts(QString program)
    : program_(std::move(program))
{
}

QString TerrainRecoveryTexts::offer(const std::string& file, const QDateTime& lastEdit) const
{
    // In the formats, MM is the month and mm the minutes.
    return QString("Les modifications %1 n'ont pas été enregistrées avant l'arrêt de %2 ; la dernière date du %3 à %4. "
                   "Voulez-vous les récupérer ?")
        .arg(ofTerrain(file), program_, lastEdit.toString("dd/MM/yyyy"), lastEdit.toString("HH:mm"));
}

QStringList TerrainRecoveryTexts::offerChoices() const
{
    // Each & marks the letter of a shortcut; R, S and P differ, so no two choices share a key.
    return {"&Récupérer", "&Supprimer", "&Plus tard"};
}

QString TerrainRecoveryTexts::confirmDiscard(const std::string& file) const
{
    return QString("Supprimer pour de bon les modifications %1 ? Elles ne pourront plus être récupérées.").arg(ofTerrain(file));
}

QString TerrainRecoveryTexts::partlyRecovered(const std::string& file, int recovered, const std::string& keptAt) const
{
    QString what;
    // French needs its own wording for none and for one; from two on the number is given, so 3
    // yields "les 3 premières modifications ont été récupérées".
    if (recovered == 0)
        what = "aucune modification n'a pu être récupérée";
    else if (recovered == 1)
        what = "seule la première modification a été récupérée";
    else
        what = QString("les %1 premières modifications ont été récupérées, celles qui suivaient sont perdues").arg(recovered);
    return QString("La fin du journal des modifications %1 était abîmée : %2. Ce journal est gardé dans %3 jusqu'à ce que "
                   "le terrain soit enregistré.")
        .arg(ofTerrain(file), what, quotedPath(keptAt));
}

QString TerrainRecoveryTexts::fileChanged(const std::string& file, const std::string& keptAt) const
{
    // The path is quoted directly, not through ofTerrain: this message needs a terrain that has a
    // file.
    return QString("Le terrain %1 a changé depuis l'arrêt de %2 : les modifications qui n'avaient pas été enregistrées n'y "
                   "ont pas été reportées. %3")
        .arg(quotedPath(file), program_, keptUntilDeleted(keptAt));
}

QString TerrainRecoveryTexts::fileMissing(const std::string& file, const std::string& keptAt) const
{
    return QString("Le terrain %1 n'existe plus : les modifications qui n'avaient pas été enregistrées n'ont pas été "
                   "reportées. %2")
        .arg(quotedPath(file), keptUntilDeleted(keptAt));
}

QString TerrainRecoveryTexts::unreadable(const std::string& keptAt) const
{
    // Names no terrain, since the journal's own path is all that the caller gives.
    return QString("Un journal de modifications non enregistrées ne peut pas être lu : il est gardé dans %1 jusqu'à ce que "
                   "vous le supprimiez.")
        .arg(quotedPath(keptAt));
}

QString TerrainRecoveryTexts::recoveryOff(const std::string& folder, const core::FileError& error) const
{
    return QString("La récupération des modifications après un arrêt inattendu est désactivée : le dossier %1 ne peut pas "
                   "recevoir leur journal (%2). Vous pouvez continuer à travailler ; enregistrez souvent.")
        .arg(quotedPath(folder), failureReason(error, true));
}

QString TerrainRecoveryTexts::journalStopped(const std::string& folder, const core::FileError& error) const
{
    // Unlike recoveryOff, this tells of a journal that stopped being written during the work, so
    // it asks the user to save instead of saying that work can go on.
    return QString("Le journal des modifications dans le dossier %1 ne peut plus être écrit (%2) : la récupération après un "
                   "arrêt inattendu est désactivée. Enregistrez votre travail.")
        .arg(quotedPath(folder), failureReason(error, true));
}
