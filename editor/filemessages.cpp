#include "filemessages.h"

#include "filefault.h"

namespace {

QString reason(const core::FileError& error, bool writing)
{
    switch (core::faultOf(error, writing)) {
    case core::FileFault::missingFile:
        return "ce fichier n'existe pas";
    case core::FileFault::missingFolder:
        return "ce dossier n'existe pas";
    case core::FileFault::pathNotFolder:
        return "un élément du chemin n'est pas un dossier";
    case core::FileFault::accessDenied:
        return "l'accès est refusé";
    case core::FileFault::readOnlyDisk:
        return "le support est en lecture seule";
    case core::FileFault::diskFull:
        return "le disque est plein";
    case core::FileFault::fileTooLarge:
        return "le fichier est trop gros";
    case core::FileFault::isFolder:
        return "c'est un dossier";
    case core::FileFault::notRegularFile:
        return "ce n'est pas un fichier ordinaire";
    case core::FileFault::nameTooLong:
        return "le nom est trop long";
    case core::FileFault::diskError:
        return "erreur de lecture ou d'écriture sur le disque";
    case core::FileFault::other:
        break;
    }
    return QString::fromStdString(error.code.message());
}

} // namespace

QString quotedPath(const std::string& path)
{
    return QString("« %1 »").arg(QString::fromStdString(path));
}

QString cannotOpenMessage(const core::FileError& error)
{
    return QString("Impossible d'ouvrir le fichier %1 : %2.").arg(quotedPath(error.path), reason(error, false));
}

QString cannotSaveMessage(const core::FileError& error)
{
    return QString("Impossible d'enregistrer le fichier %1 : %2. Aucun fichier n'a été modifié.")
        .arg(quotedPath(error.path), reason(error, true));
}
