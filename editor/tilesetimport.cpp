/*
 * Cuts a chosen tileset picture into tiles and replaces the texture files with them, and puts back
 * textures that an interrupted replacement left changed. ChargerImage runs from the file dialog
 * through loading and cutting to one writeFilesAtomically call; until that call the encoded tiles
 * are only in memory, so the files on disk are untouched. Commands are held back from before the
 * first processEvents until the write has ended. Both entry points turn a ReplacementFailure into
 * a French message through the same helpers, and ChargerImage emits texturesReplaced whenever a
 * texture file was left with a new picture.
 */
#include "tilesetimport.h"

#include "bmp.h"
#include "editorsettings.h"
#include "filemessages.h"
#include "filereplacement.h"
#include "picture.h"
#include "tilesetcut.h"
#include "twips.h"

#include <QLabel>
#include <QPixmap>
#include <QStringList>

#include <filesystem>
#include <vector>

namespace {

// The textures that a failed replacement left with their new picture, and why their
// old one could not be put back; nothing when every texture is as before.
QString texturesStillReplaced(const core::ReplacementFailure& failure)
{
    // An empty list adds nothing to the caller's message, so the callers can append the result
    // unconditionally.
    if (failure.replaced.empty())
        return {};
    QStringList names;
    for (const std::string& path : failure.replaced)
        names << QString::fromStdString(std::filesystem::path(path).filename().string());
    QString message = QString(names.size() == 1 ? " La texture %1 a pourtant été remplacée : son ancienne image n'a pas pu être remise."
                                                : " Les textures %1 ont pourtant été remplacées : leurs anciennes images n'ont pas pu être remises.")
                          .arg(names.join(", "));
    const auto& putBack = failure.putBackError;
    // The put-back error is told only when its path or code differs from the main error, which the
    // callers have already told; otherwise the same sentence would appear twice.
    if (putBack && (putBack->path != failure.error.path || putBack->code != failure.error.code))
        message += " " + cannotSaveFileMessage(*putBack);
    return message + " Les autres textures sont comme avant. La prochaine importation ou le prochain démarrage essaiera de remettre les anciennes images.";
}

QString importFailureMessage(const core::ReplacementFailure& failure)
{
    if (failure.replaced.empty())
        return QString("Les textures n'ont pas été remplacées. ") + cannotSaveMessage(failure.error);
    return cannotSaveFileMessage(failure.error) + texturesStillReplaced(failure);
}

} // namespace

// `central` becomes the parent of this object and of both labels, so Qt deletes them with it. The
// other references are kept, not copied, and must outlive the import.
TilesetImport::TilesetImport(platform::Platform& platform, const EditorSettings& settings, platform::FileDialog& dialog, QWidget& central,
    std::function<void(bool)> setCommandsEnabled)
    : QObject(&central)
    , platform_(platform)
    , settings_(settings)
    , dialog_(dialog)
    , setCommandsEnabled_(std::move(setCommandsEnabled))
{
    // The import shows the tileset and each tile as it is cut.
    const auto box = [&central](const QRect& twips) {
        auto* label = new QLabel(&central);
        label->setGeometry(twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
        label->setFrameShape(QFrame::Box);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Where a pixmap does not cover the label, the Base colour shows; ChargerImage hands that
        // same colour to cutTile as the background.
        label->setAutoFillBackground(true);
        label->setBackgroundRole(QPalette::Base);
        label->hide();
        return label;
    };
    picture1_ = box(settings_.tilesetPictureTwips);
    picture1_->setObjectName("Picture1");
    picture2_ = box(settings_.tilePictureTwips);
    picture2_->setObjectName("Picture2");
}


void TilesetImport::ChargerImage()
{
    // An empty filter setting leaves the filter the dialog already has.
    if (!settings_.tilesetFilter.isEmpty())
        dialog_.filter = settings_.tilesetFilter;
    if (!platform_.showOpen(dialog_))
        return;
    const std::string path = dialog_.fileName.toStdString();
    platform::PictureError reason;
    const QImage loaded = platform::loadPicture(path, &reason);
    if (loaded.isNull()) {
        warn(QString("Le fichier %1 n'est pas une image lisible (%2) : aucune texture n'a été remplacée.")
                 .arg(quotedPath(path), pictureReason(reason)));
        return;
    }
    const core::Picture tileset = platform::pictureOf(loaded);
    const std::uint32_t background = picture1_->palette().color(QPalette::Base).rgb();

    // Every early return lies above this line, so commands once held back are always given back
    // below. The labels are enabled after it because the call may have disabled them.
    setCommandsEnabled_(false);
    // The import's pictures stay enabled: a disabled picture is drawn greyed.
    picture1_->setEnabled(true);
    picture2_->setEnabled(true);
    picture1_->setPixmap(QPixmap::fromImage(loaded));
    picture1_->show();
    picture2_->show();
    picture1_->raise();
    picture2_->raise();
    std::vector<core::FileContent> textures;
    const std::string folder = platform_.programFolder();
    for (int r = 0; r < settings_.importRows; ++r) {
        for (int c = 0; c < core::tilesetColumns; ++c) {
            // Lets the tile set in the previous pass be painted. Other events get in here too,
            // which is why the commands are held back first.
            platform_.processEvents();
            const core::Picture tile = core::cutTile(tileset, c, r, background);
            picture2_->setPixmap(QPixmap::fromImage(platform::imageOf(tile)));
            // Textures are numbered row by row: the first tile of row 1 gets number
            // tilesetColumns, directly after the last tile of row 0.
            textures.push_back({settings_.texturePicture(folder, c + core::tilesetColumns * r), core::encodeBmp(tile)});
        }
    }
    const auto failure = core::writeFilesAtomically(textures);
    // The window is put back to normal before the result is examined, so success and failure both
    // leave it usable.
    picture1_->hide();
    picture2_->hide();
    setCommandsEnabled_(true);
    if (failure) {
        warn(importFailureMessage(*failure));
        // Even a failed import can leave some textures with their new picture, and the listeners
        // must hear of those as well.
        if (!failure->replaced.empty())
            emit texturesReplaced();
        return;
    }
    platform_.messageBox("voila!!!", platform::MessageButtons::ok);
    emit texturesReplaced();
}

void TilesetImport::recoverInterruptedImport()
{
    // Texture 0 serves only to find the folder: the settings give whole file paths, and the
    // recovery takes the folder that holds them.
    const std::string textureFolder = std::filesystem::path(settings_.texturePicture(platform_.programFolder(), 0)).parent_path();
    if (const auto failure = core::recoverInterruptedSaves(textureFolder))
        warn("Une importation de textures interrompue n'a pas pu être annulée. " + cannotSaveFileMessage(failure->error)
            + texturesStillReplaced(*failure));
}

void TilesetImport::warn(const QString& message)
{
    platform_.messageBox(message, platform::MessageButtons::okWarning);
}
