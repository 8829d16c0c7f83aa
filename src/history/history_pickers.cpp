#include "history/history_pickers.h"

// Placeholders until the history list window exists: nothing is picked.
bool PickMarkedDraws(QWidget*, TBaza&, const TableView&) { return false; }

PickedDraw PickOneDraw(QWidget*, TBaza&, const TableView&) { return {}; }
