#pragma once

class QWidget;

// Places a main window and its companion window side by side, centred on the screen,
// so that neither covers the other; leaves them to the window manager when the screen
// is too small for both.
void placeSideBySide(QWidget* mainWindow, QWidget* companion);

// Places a window at the top of the screen, centred across it, so that a companion
// docked below it has the most room.
void placeAtTopCentre(QWidget* window);
