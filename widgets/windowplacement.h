#pragma once

#include <QList>
#include <QMargins>
#include <QRect>

class QWidget;

// Places windows whole on the screen's available area, the part that the desktop's
// panels leave to windows. Places are those of the windows' frames.

// What the window manager's frame adds around a window: none while the window has no
// frame, and none while the frame is still being built and does not yet hold it.
QMargins frameMargins(const QWidget* window);

// A window's frame; for a window not framed yet, the window with room for a title bar.
QRect frameOf(const QWidget* window);

// Moves a window so that its frame's top-left corner is at `place`, also when the
// window manager frames it only later.
void moveFrameTo(QWidget* window, QPoint place);

// The frame moved the least that puts it whole on `available`; a frame larger than the
// area keeps its top-left corner on it.
QRect keptOnScreen(QRect frame, const QRect& available);

// Where a companion window goes beside its main window: below it with left edges
// aligned, else above it, else to its right or its left with top edges aligned, the
// first of these that lies whole on `available`; where none does, below it, moved
// onto the area.
QRect dockedPlace(const QRect& mainFrame, const QSize& companionFrame, const QRect& available);

// Moves a shown companion window to its docked place beside a main window.
void dock(QWidget* companion, const QWidget* mainWindow, const QRect& available);

// Where a frame goes among other windows' frames, whole on `available`: beside one of
// them, a small gap away, or against an edge of the area, where it covers none of them, else where it covers
// the least of them; of the places that do as well, the nearest to the first frame,
// then to all of them.
QRect clearPlace(const QSize& frame, const QList<QRect>& others, const QRect& available);

// Moves a shown window to its clear place among the shown windows of `others`.
void placeClearOf(QWidget* window, const QList<const QWidget*>& others, const QRect& available);

// Places a main window and its companion side by side, centred on the area, so that
// neither covers the other; where they do not fit side by side, the main window goes
// to the area's top-left corner and the companion is docked to it.
void placeSideBySide(QWidget* mainWindow, QWidget* companion, const QRect& available);

// Places a main window at the top of the area, centred across it, with room below it
// for a companion docked there; where that room is lacking, the two are centred side
// by side at the top.
void placeAtTopCentre(QWidget* mainWindow, const QWidget* companion, const QRect& available);

// Places a window centred over its owner, whole on the area.
void placeOver(QWidget* window, const QWidget* owner, const QRect& available);

// The frame a main window starts with so that a companion docked below it lies whole on
// `available`: `mainFrame` itself where the two fit one below the other or side by side;
// else as much of it as leaves the companion room below, and no wider than the area.
QSize frameLeavingRoomBelow(const QSize& mainFrame, const QSize& companionFrame, const QRect& available);
