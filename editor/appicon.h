#pragma once

#include <QIcon>

// The terrain editors' window icon: a little house on a patch of grass.
QIcon tolvekIcon();
