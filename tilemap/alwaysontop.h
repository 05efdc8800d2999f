#pragma once

class QWidget;

// Puts a top-level window into the group of windows that stay above other programs'
// windows, or takes it out, without moving or resizing it; a hidden window stays hidden.
void SetAlwaysOnTop(QWidget& window, bool onTop);
