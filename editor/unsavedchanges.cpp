// The question before a command throws away unsaved changes: New, the opens, Quitter
// and the window's close.
#include "form1.h"

#include "textpanel.h"

#include <filesystem>

bool Form1::projectIsOpen() const
{
    return settings_.hasProjects && !projectName.empty();
}

bool Form1::hasUnsavedChanges() const
{
    return document_.isModified() || (projectIsOpen() && frame2_->projectTextsModified());
}

QString Form1::unsavedChangesQuestion() const
{
    QString what;
    if (projectIsOpen())
        what = QString("Le projet « %1 »").arg(QString::fromStdString(projectName));
    else if (!document_.file().empty())
        what = QString("Le terrain « %1 »").arg(QString::fromStdString(std::filesystem::path(document_.file()).filename().string()));
    else
        what = "Le nouveau terrain";
    return what + " a des modifications qui n'ont pas été enregistrées. Voulez-vous les enregistrer ?";
}

bool Form1::askToSaveChanges()
{
    // A stroke whose button is still held is a change like any other: it becomes its
    // step now, so that the question, the save and the journal all count it.
    document_.endStroke();
    if (!hasUnsavedChanges())
        return true;
    switch (platform_.messageBox(unsavedChangesQuestion(), platform::MessageButtons::yesNoCancel)) {
    case platform::MessageAnswer::yes:
        return projectIsOpen() ? saveProject() : saveTerrainAs();
    case platform::MessageAnswer::no:
        return true;
    default:
        return false;
    }
}
