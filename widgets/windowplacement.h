#pragma once

class QWidget;

// Places a main window and its companion window side by side, centred on the screen,
// so that neither covers the other; leaves them to the window manager when the screen
// is too small for both.
void placeSideBySide(QWidget* mainWindow, QWidget* companion);
