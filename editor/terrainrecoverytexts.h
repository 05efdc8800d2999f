#pragma once

#include "recoverytexts.h"

// The terrain editors' words about the journals of unsaved edits, in French.
class TerrainRecoveryTexts : public RecoveryTexts {
public:
    // `program`: the application title, as the user knows the program.
    explicit TerrainRecoveryTexts(QString program);

    QString offer(const std::string& file, const QDateTime& lastEdit) const override;
    QStringList offerChoices() const override;
    QString confirmDiscard(const std::string& file) const override;
    QString partlyRecovered(const std::string& file, int recovered, const std::string& keptAt) const override;
    QString fileChanged(const std::string& file, const std::string& keptAt) const override;
    QString fileMissing(const std::string& file, const std::string& keptAt) const override;
    QString unreadable(const std::string& keptAt) const override;
    QString recoveryOff(const std::string& folder, const core::FileError& error) const override;
    QString journalStopped(const std::string& folder, const core::FileError& error) const override;

private:
    QString program_;
};
