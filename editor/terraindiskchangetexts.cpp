/*
 * Words the messages about a terrain file that another program changed or has open. The methods
 * only build strings from what they are given: they neither look at the disk nor show anything.
 */
#include "terraindiskchangetexts.h"

#include "filemessages.h"

QString TerrainDiskChangeTexts::reloadQuestion(const std::string& file) const
{
    return QString("Le terrain %1 a été modifié sur le disque par un autre programme, alors que vous avez des modifications "
                   "qui n'ont pas été enregistrées. Voulez-vous relire le fichier (vos modifications sont alors mises de "
                   "côté dans leur journal) ou garder les vôtres (l'enregistrement demandera alors avant de remplacer le "
                   "fichier) ?")
        .arg(quotedPath(file));
}

QStringList TerrainDiskChangeTexts::reloadChoices() const
{
    // The choices stand in the order in which the question offers them: reread first, keep second.
    // In Qt the "&" marks the letter of the keyboard shortcut.
    return {"&Relire le fichier", "&Garder les miennes"};
}

QString TerrainDiskChangeTexts::reloaded(const std::string& file, const std::string& keptAt, bool hadChanges) const
{
    const QString read = QString("Le terrain %1 a changé sur le disque : il a été relu.").arg(quotedPath(file));
    // Without unsaved changes `keptAt` is not looked at; with them, an empty one means that no
    // journal held them.
    if (!hadChanges)
        return read;
    if (keptAt.empty())
        return read + " Aucun journal ne gardait vos modifications non enregistrées.";
    return read + QString(" Vos modifications non enregistrées sont gardées dans %1.").arg(quotedPath(keptAt));
}

QString TerrainDiskChangeTexts::writeOverQuestion(const std::string& file, const QDateTime& changed) const
{
    // The case of the letters matters in the formats: "MM" is the month, "mm" the minutes. Date
    // and time fill separate markers because words stand between them.
    return QString("Le fichier %1 a été modifié sur le disque le %2 à %3, depuis que ce terrain l'a lu ou enregistré. "
                   "Voulez-vous le remplacer quand même ? Ce qu'il contient maintenant sera perdu.")
        .arg(quotedPath(file), changed.toString("dd/MM/yyyy"), changed.toString("HH:mm:ss"));
}

QString TerrainDiskChangeTexts::unsavedElsewhere(const std::string& file) const
{
    return QString("Le fichier %1 est aussi ouvert dans un autre programme, qui en a des modifications non enregistrées. "
                   "Si vous l'enregistrez tous les deux, l'un remplacera le travail de l'autre.")
        .arg(quotedPath(file));
}
