#pragma once

#include <QString>
#include <functional>

class PageHost;
class QWidget;
class Tdialog_druk;

// What the coupon print and the listings read of the tabs, as values the tabs publish.
struct ListingSources {
    std::function<int()> marksPerBet;           // marks per bet of the bet set
    std::function<QString()> setDescription;    // the description above the bet list
    std::function<QString()> historyStatus;     // the status line of each tab, the first line
    std::function<QString()> statisticsStatus;  // of its listing
    std::function<QString()> simulationStatus;
};

// Binds the output commands to the window's actions: "Drukuj" (coupons) on the generator tab and,
// on every tab, the listing to the printer and into a text file (DrukGen / GenPlik, WydrukHist /
// HistPlik, WydrukStat / StatPlik, WydrukSym / SymPlik; the file actions carry the edition's own
// last word, GenZapis ... in the 5 of 42 game). Each listing reads the grid the host registered
// for its table and the status line of its tab from `sources`. `window` is the parent of their
// dialogs and messages.
void BindOutputCommands(PageHost& host, QWidget& window, Tdialog_druk& druk, ListingSources sources);
