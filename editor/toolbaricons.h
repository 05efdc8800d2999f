#pragma once

#include <QIcon>
#include <QString>

// The toolbar's pictures, drawn for each button key: a new page, an open folder, a
// disk, the terrain grid, lines of text, and the start arrow of the game.
QIcon toolbarIcon(const QString& key);
