#pragma once

class QWidget;

// Puts a window in the middle of the available area of its parent's screen (the primary screen
// for a window without a parent).
void CentreOnScreen(QWidget& window);
