#pragma once

#include <QString>

class QTableView;
class QWidget;
class TBaza;

// The four listings of the main window's tabs, each to the printer (toFile false) or into a text
// file the user names (Windows-1250, CR LF). Each takes the tab's grid: the listing follows the
// grid's order and filter and, for the statistics and the simulation, prints the columns the grid
// shows. While it writes, the grid is hidden and detached from its table; it is attached and
// shown again, at its first row, on every path. Every outcome that is not a listing is a Polish
// message: "Brak danych do wydruku!" for an empty table, or the input/output error.

// Line 1 the set description, then "k. " and the bet's numbers.
void WriteBetListing(QWidget* parent, TBaza& baza, QTableView* grid, const QString& setDescription, int marksPerBet,
                     bool toFile);
// Printed: the status line, then the date and numbers of each draw; into a file: "k. date n,n,...".
void WriteHistoryListing(QWidget* parent, TBaza& baza, QTableView* grid, const QString& status, bool toFile);
// The status line, then the values of the columns the grid shows, per row.
void WriteStatisticsListing(QWidget* parent, TBaza& baza, QTableView* grid, const QString& status, bool toFile);
// The status line and three blocks: compared draws, hit counts, bets that hit.
void WriteSimulationListing(QWidget* parent, TBaza& baza, QTableView* drawsGrid, QTableView* hitsGrid,
                            QTableView* hitBetsGrid, const QString& status, bool toFile);
