/*
 * Declares the wording for recovering unsaved map edits, as overrides of the general recovery
 * texts. The class adds no fields and its methods are const, so each sentence depends on the
 * paths, count, time or error passed in.
 */
#pragma once

#include "recoverytexts.h"

// The tile-map editor's words about the journals of unsaved edits, in English.
class MapRecoveryTexts : public RecoveryTexts {
public:
    QString offer(const std::string& file, const QDateTime& lastEdit) const override;
    QStringList offerChoices() const override;
    QString confirmDiscard(const std::string& file) const override;
    QString partlyRecovered(const std::string& file, int recovered, const std::string& keptAt) const override;
    QString fileChanged(const std::string& file, const std::string& keptAt) const override;
    QString fileMissing(const std::string& file, const std::string& keptAt) const override;
    QString unreadable(const std::string& keptAt) const override;
    QString recoveryOff(const std::string& folder, const core::FileError& error) const override;
    QString journalStopped(const std::string& folder, const core::FileError& error) const override;
};
