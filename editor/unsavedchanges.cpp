/*
 * Decides whether a command may discard the document's current state. askToSave() closes the open
 * stroke, works out which parts changed, asks one question naming them, and on Yes runs the
 * project or terrain save before the dialogue's. The command goes on only when nothing was
 * modified, the answer was No, or each save needed succeeded.
 */
#include "unsavedchanges.h"

#include "editorsettings.h"
#include "platform.h"
#include "terraindocument.h"
#include "textpanel.h"

#include <QStringList>

#include <filesystem>

namespace {

bool dialogueModified(const TerrainDocument& document)
{
    return document.text(core::TextField::dialogue).modified();
}

} // namespace

UnsavedChanges::UnsavedChanges(TerrainDocument& document, platform::Platform& platform, const EditorSettings& settings, Frame2* textPanel, Saves saves)
    : document_(document)
    , platform_(platform)
    , settings_(settings)
    , textPanel_(textPanel)
    , saves_(std::move(saves))
{
}

bool UnsavedChanges::projectIsOpen() const
{
    return settings_.hasProjects && !document_.projectName().empty();
}

bool UnsavedChanges::any() const
{
    // Project texts count only while a project is open; a modified dialogue counts here even where
    // askToSave() would leave it out.
    return document_.isModified() || (projectIsOpen() && document_.projectTextsModified()) || dialogueModified(document_);
}

QString UnsavedChanges::question(bool terrain, bool dialogue) const
{
    QStringList what;
    if (terrain && projectIsOpen())
        what << QString("Le projet « %1 »").arg(QString::fromStdString(document_.projectName()));
    else if (terrain && !document_.file().empty())
        what << QString("Le terrain « %1 »").arg(QString::fromStdString(std::filesystem::path(document_.file()).filename().string()));
    else if (terrain)
        what << "Le nouveau terrain";
    if (dialogue)
        what << QString("%1 dialogue « %2 »")
                    .arg(terrain ? "le" : "Le", QString::fromStdString(document_.text(core::TextField::dialogueFile).text));
    // Expects at least one part. The verb follows the number of parts: a terrain alone gives " a",
    // a terrain with a dialogue gives " ont".
    return what.join(" et ") + (what.size() == 1 ? " a" : " ont")
        + " des modifications qui n'ont pas été enregistrées. Voulez-vous les enregistrer ?";
}

bool UnsavedChanges::askToSave(Dialogue dialogue)
{
    // A stroke whose button is still held is a change like any other: it becomes its
    // step now, so that the question, the save and the journal all count it.
    document_.endStroke();
    const bool terrain = document_.isModified() || (projectIsOpen() && document_.projectTextsModified());
    const bool dialogueToo = dialogue == Dialogue::asked && dialogueModified(document_);
    if (!terrain && !dialogueToo)
        return true;
    switch (platform_.messageBox(question(terrain, dialogueToo), platform::MessageButtons::yesNoCancel)) {
    case platform::MessageAnswer::yes:
        // A failed or cancelled save stops here, before the dialogue file is written.
        if (terrain && !(projectIsOpen() ? saves_.project() : saves_.terrainAs()))
            return false;
        if (dialogueToo) {
            // An empty string means success. On a problem the command stops, though the terrain or
            // project may already have been saved.
            const QString problem = textPanel_->saveDialogueFile();
            if (!problem.isEmpty()) {
                platform_.messageBox(problem, platform::MessageButtons::okWarning);
                return false;
            }
        }
        return true;
    case platform::MessageAnswer::no:
        return true;
    // Cancel, like any answer other than Yes and No, stops the command.
    default:
        return false;
    }
}
