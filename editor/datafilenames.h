#pragma once

#include <QString>

#include <optional>

// The names typed for files of the data folder, a project's or a dialogue file's, are
// joined to the folder's path: each must name one file right in that folder. These say
// why a name does not, or nothing when it does.
std::optional<QString> projectNameProblem(const QString& name);
std::optional<QString> dialogueNameProblem(const QString& name);
