#pragma once

class QWidget;

// Places a top-level window in the middle of its screen, title bar and border
// included. Before a window is first shown its frame is unknown, so it is
// centred once more as soon as the window manager has framed it. A window may
// be centred again at every showing.
void CentreOnScreen(QWidget* window);
