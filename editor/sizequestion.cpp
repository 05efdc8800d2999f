/*
 * Asks for sizes with input boxes and lets through only whole numbers in range. A Cancel and a
 * refused answer both return nothing, so callers stop alike, but only the refusal shows a message.
 * The height is not asked for once the width has failed.
 */
#include "sizequestion.h"

#include "platform.h"
#include "terraingrid.h"
#include "wholenumber.h"

std::optional<std::int32_t> askSize(
    platform::Platform& platform, const QString& prompt, std::int32_t lowest, std::int32_t highest, const QString& unchanged)
{
    const std::optional<QString> answer = platform.inputBox(prompt);
    if (!answer)
        return std::nullopt;
    const auto size = core::wholeNumber<std::int32_t>(answer->toStdString());
    if (size && *size >= lowest && *size <= highest)
        return size;
    // INT32_MIN stands for "no lower limit" and is not shown: a highest of 100 then reads "d'au
    // plus 100".
    const QString range = lowest == INT32_MIN ? QString("d'au plus %1").arg(highest) : QString("de %1 à %2").arg(lowest).arg(highest);
    platform.messageBox(QString("« %1 » n'est pas un nombre entier %2 : %3.").arg(*answer, range, unchanged), platform::MessageButtons::okWarning);
    return std::nullopt;
}

std::optional<TerrainSize> askNewSize(platform::Platform& platform, const QString& unchanged)
{
    const auto width = askSize(platform, "Largeur du terrain.", 1, core::TerrainGrid::side, unchanged);
    if (!width)
        return std::nullopt;
    const auto height = askSize(platform, "Hauteur du terrain.", 1, core::TerrainGrid::side, unchanged);
    if (!height)
        return std::nullopt;
    return TerrainSize{*width, *height};
}
