#pragma once

#include <string>

#include "data/baza.h"

class PageHost;
class QWidget;

// The two history pickers other tabs use. Both show the history list over `historyView` (the
// history in the order and date range the history tab shows) over the host's tables; when the
// host's history grid shows the same view, the list starts on its current draw and leaves it on
// the draw the list closed on.

// Lets the player mark draws (the "Zaz" field of HistoriaT). Returns true when the list was
// closed with "Akceptuj zaznaczone"; the chosen draws are then the rows whose "Zaz" is true.
bool PickMarkedDraws(PageHost& host, QWidget* parent, const TableView& historyView);

// One accepted draw: its record number in the view (0 when cancelled) and its numbers as text,
// a space followed by each of "A1".."A6" and a space.
struct PickedDraw {
    int recordNumber = 0;
    std::string text;
};
PickedDraw PickOneDraw(PageHost& host, QWidget* parent, const TableView& historyView);
