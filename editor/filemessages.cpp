/*
 * Puts file and picture errors into French words for the user. A full message joins the quoted
 * path to a reason; the reason comes from core::faultOf, and a fault without words of its own
 * falls back to the system's error number and symbolic name. A picture error takes the same route
 * when it carries a file error, and is otherwise worded from its refusal and the refusal's two
 * numbers.
 */
#include "filemessages.h"

#include "filefault.h"

#include <cstring>

namespace {

// An error the windows have no words for: its number and its name in the system's
// headers, which every language shares, in place of the system's English text.
QString systemErrorText(const std::error_code& code)
{
    // strerrorname_np, a glibc function, gives null for a number it does not know, so the name is
    // tested before it goes into the text.
    const char* name = strerrorname_np(code.value());
    if (!name)
        return QString("erreur du système n° %1").arg(code.value());
    // On Linux, error 40 reads "erreur du système n° 40 (ELOOP)".
    return QString("erreur du système n° %1 (%2)").arg(code.value()).arg(name);
}

} // namespace

QString failureReason(const core::FileError& error, bool writing)
{
    // The direction takes part in the classification. The switch has no default, so a compiler
    // that warns of unhandled enumerators points out a fault added without its words.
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
    case core::FileFault::changedWhileRead:
        return "le fichier a changé pendant sa lecture";
    case core::FileFault::other:
        break;
    }
    return systemErrorText(error.code);
}

QString quotedPath(const std::string& path)
{
    return QString("« %1 »").arg(QString::fromStdString(path));
}

QString pictureReason(const platform::PictureError& error)
{
    // A file error wins: the refusal is then not looked at. Loading a picture only reads, hence
    // false.
    if (error.file)
        return failureReason(*error.file, false);
    // What the two numbers mean depends on the fault: width and height for a size, a colour index
    // and the palette's length for a colour. They become strings because the two-argument form of
    // arg takes strings.
    const QString first = QString::number(error.refusal.first);
    const QString second = QString::number(error.refusal.second);
    switch (error.refusal.fault) {
    case core::PictureFault::none:
        break;
    case core::PictureFault::notBitmap:
        return "ce n'est pas un fichier bitmap";
    case core::PictureFault::truncated:
        return "le fichier est tronqué";
    case core::PictureFault::unknownHeaderSize:
        return QString("la taille d'en-tête %1 est inconnue").arg(first);
    case core::PictureFault::runLengthEncoded:
        return "les bitmaps compressés par plages ne sont pas pris en charge";
    case core::PictureFault::holdsJpeg:
        return "les bitmaps contenant une image JPEG ne sont pas pris en charge";
    case core::PictureFault::holdsPng:
        return "les bitmaps contenant une image PNG ne sont pas pris en charge";
    case core::PictureFault::alphaBitFields:
        return "les bitmaps à masque de transparence ne sont pas pris en charge";
    case core::PictureFault::unknownCompression:
        return QString("la compression %1 est inconnue").arg(first);
    case core::PictureFault::unsupportedBitDepth:
        return QString("%1 bits par pixel ne sont pas pris en charge").arg(first);
    case core::PictureFault::bitFieldsDepth:
        return "les masques de couleur demandent 16 ou 32 bits par pixel";
    case core::PictureFault::badSize:
        return QString("la taille de l'image n'est pas valable (%1 × %2)").arg(first, second);
    case core::PictureFault::tooLarge:
        return QString("l'image est trop grande (%1 × %2)").arg(first, second);
    case core::PictureFault::badColourMasks:
        return "les masques de couleur ne sont pas valables";
    case core::PictureFault::pixelsBeyondEnd:
        return "les pixels commencent au-delà de la fin du fichier";
    case core::PictureFault::pixelsInsideHeader:
        return "les pixels commencent dans l'en-tête";
    case core::PictureFault::paletteIntoPixels:
        return "la palette empiète sur les pixels";
    case core::PictureFault::colourOutsidePalette:
        return QString("l'indice de couleur %1 est hors de la palette de %2 couleurs").arg(first, second);
    case core::PictureFault::unknownKind:
        return "ce format d'image n'est pas pris en charge";
    case core::PictureFault::damagedData:
        return "les données de l'image sont illisibles";
    }
    // PictureFault::none ends here and gives an empty text.
    return {};
}

QString cannotOpenMessage(const core::FileError& error)
{
    // One call fills both markers in a single pass. With chained calls, a path such as a%2.ter
    // would have its own %2 replaced by the reason as well.
    return QString("Impossible d'ouvrir le fichier %1 : %2.").arg(quotedPath(error.path), failureReason(error, false));
}

QString cannotSaveFileMessage(const core::FileError& error)
{
    return QString("Impossible d'enregistrer le fichier %1 : %2.").arg(quotedPath(error.path), failureReason(error, true));
}

// The added sentence is true only of a save that fails before it changes anything, such as a
// single atomic write.
QString cannotSaveMessage(const core::FileError& error)
{
    return cannotSaveFileMessage(error) + " Aucun fichier n'a été modifié.";
}
