#pragma once

#include "diskchangetexts.h"

// The tile-map editor's words about a map file changed on the disk, in English.
class MapDiskChangeTexts : public DiskChangeTexts {
public:
    QString reloadQuestion(const std::string& file) const override;
    QStringList reloadChoices() const override;
    QString reloaded(const std::string& file, const std::string& keptAt, bool hadChanges) const override;
    QString writeOverQuestion(const std::string& file, const QDateTime& changed) const override;
    QString unsavedElsewhere(const std::string& file) const override;
};
