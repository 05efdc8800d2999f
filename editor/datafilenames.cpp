#include "datafilenames.h"

namespace {

// Empty when the name is a plain file name. A backslash is refused too: the game reads
// the same files where it is a folder separator.
QString whyNotPlain(const QString& name)
{
    if (name.isEmpty())
        return "il est vide";
    if (name == "." || name == "..")
        return "« . » et « .. » désignent des dossiers";
    for (const QChar separator : {u'/', u'\\'})
        if (name.contains(separator))
            return QString("il contient « %1 »").arg(separator);
    // The system cuts a path at its first nul character.
    if (name.contains(QChar(u'\0')))
        return "il contient un caractère nul";
    return {};
}

std::optional<QString> nameProblem(const QString& name, const QString& what, const QString& example)
{
    const QString why = whyNotPlain(name);
    if (why.isEmpty())
        return std::nullopt;
    const QString shown = QString(name).replace(QChar(u'\0'), QChar(0x2400));
    return QString("Le nom %1 « %2 » ne convient pas : %3. Donnez un simple nom de fichier, sans dossier, comme « %4 ».")
        .arg(what, shown, why, example);
}

} // namespace

std::optional<QString> projectNameProblem(const QString& name)
{
    return nameProblem(name, "de projet", "maison1");
}

std::optional<QString> dialogueNameProblem(const QString& name)
{
    return nameProblem(name, "de fichier de paroles", "miren.txt");
}
