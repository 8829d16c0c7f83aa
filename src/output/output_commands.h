#pragma once

class Tdialog_druk;
class Tokno_glowne;

// Binds the output commands to the frame's actions: "Drukuj" (coupons) on the generator tab and,
// on every tab, the listing to the printer and into a text file (DrukGen / GenPlik, WydrukHist /
// HistPlik, WydrukStat / StatPlik, WydrukSym / SymPlik; the file actions carry the edition's own
// last word, GenZapis ... in the 5 of 42 game). Each listing reads the grid the frame registered
// for its table and the status line of its tab.
void BindOutputCommands(Tokno_glowne& frame, Tdialog_druk& druk);

// The handlers, for callers that run a command directly.
void DrukujExecute(Tokno_glowne& frame, Tdialog_druk& druk);
void WriteBetListingOf(Tokno_glowne& frame, bool toFile);
void WriteHistoryListingOf(Tokno_glowne& frame, bool toFile);
void WriteStatisticsListingOf(Tokno_glowne& frame, bool toFile);
void WriteSimulationListingOf(Tokno_glowne& frame, bool toFile);
