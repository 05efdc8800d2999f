#include "filemessages.h"

#include <cerrno>

namespace {

QString reason(const std::error_code& code, bool writing)
{
    switch (code.value()) {
    case ENOENT:
        return writing ? "ce dossier n'existe pas" : "ce fichier n'existe pas";
    case ENOTDIR:
        return "un élément du chemin n'est pas un dossier";
    case EACCES:
    case EPERM:
        return "l'accès est refusé";
    case EROFS:
        return "le support est en lecture seule";
    case ENOSPC:
    case EDQUOT:
        return "le disque est plein";
    case EFBIG:
        return writing ? "le disque est plein" : "le fichier est trop gros";
    case EISDIR:
        return "c'est un dossier";
    case EINVAL:
        return "ce n'est pas un fichier ordinaire";
    case ENAMETOOLONG:
        return "le nom est trop long";
    case EIO:
        return "erreur de lecture ou d'écriture sur le disque";
    default:
        return QString::fromStdString(code.message());
    }
}

} // namespace

QString quotedPath(const std::string& path)
{
    return QString("« %1 »").arg(QString::fromStdString(path));
}

QString cannotOpenMessage(const core::FileError& error)
{
    return QString("Impossible d'ouvrir le fichier %1 : %2.").arg(quotedPath(error.path), reason(error.code, false));
}

QString cannotSaveMessage(const core::FileError& error)
{
    return QString("Impossible d'enregistrer le fichier %1 : %2. Aucun fichier n'a été modifié.")
        .arg(quotedPath(error.path), reason(error.code, true));
}
