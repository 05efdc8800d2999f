/*
 * Feeds system error codes and picture faults to the editor's message functions and looks for
 * common English words in the results. A system or library text passed on untranslated therefore
 * fails.
 */
#include "filemessages.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <cerrno>

namespace {

// English words, at least one from each of the texts the system and the picture readers
// give in English.
bool hasEnglishWord(const QString& text)
{
    // Whole words are compared, so "notre" does not match "not". Words that French shares, such as
    // "image", must stay out of the list.
    static const QStringList english = {"the", "is", "are", "not", "no", "of", "or", "with", "too", "such", "many",
        "file", "files", "directory", "name", "cannot", "error", "unknown", "unsupported", "supported",
        "invalid", "argument", "denied", "read", "space", "left", "device", "exceeded", "links", "levels", "busy",
        "memory", "header", "holding", "depth", "need", "bad", "picture", "size", "large", "colour", "colours", "data",
        "beyond", "outside"};
    // Splits at everything but letters, accented ones included: "l'accès" gives "l" and "accès".
    const QStringList words = text.toLower().split(QRegularExpression("[^\\p{L}]+"), Qt::SkipEmptyParts);
    return std::any_of(words.begin(), words.end(), [](const QString& word) { return english.contains(word); });
}

TEST(FileMessages, EveryReasonIsInFrench)
{
    // An error of each kind the messages tell apart, then some they have no words for.
    const int errors[] = {ENOENT, ENOTDIR, EACCES, EPERM, EROFS, ENOSPC, EDQUOT, EFBIG, EISDIR, EINVAL, ENAMETOOLONG, EIO,
        ELOOP, EMFILE, ETXTBSY, ENOMEM, 4095};
    for (const int code : errors) {
        const core::FileError error{"x", std::error_code(code, std::generic_category())};
        for (const QString& message : {cannotOpenMessage(error), cannotSaveMessage(error), pictureReason({error, {}})})
            EXPECT_FALSE(hasEnglishWord(message)) << message.toStdString();
    }
    // Steps through the enumeration by number, so its values must be consecutive, with notBitmap
    // first and damagedData last; a fault added outside that range is not tested.
    for (int fault = int(core::PictureFault::notBitmap); fault <= int(core::PictureFault::damagedData); ++fault) {
        const core::PictureRefusal refusal{core::PictureFault(fault), 20000, 2};
        const QString reason = pictureReason({std::nullopt, refusal});
        EXPECT_FALSE(reason.isEmpty()) << core::englishText(refusal);
        EXPECT_FALSE(hasEnglishWord(reason)) << reason.toStdString();
    }
}

} // namespace
