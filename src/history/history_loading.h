#pragma once

#include <functional>

class QWidget;
class TBaza;

// LoadHistory: replaces the whole draw history with a history text file, which comes from the
// program folder (HistoryFileName, read silently at the first show when the history is empty), from
// a file the player picks, or from the maker's server (downloaded into DownloadFileName).
//
// Interactive calls ask first and report every failure; silent calls never show anything. The
// whole file is checked before anything changes and then loaded in one transaction, so a file that
// fails anywhere leaves the history as it was. `window` is disabled (with the busy cursor) while a
// file is downloaded or read, so no other command starts meanwhile. `beforeReplace` runs right
// before the history table changes (the history tab detaches its grid and shows "Proszę czekać,
// trwa czytanie danych ").
struct HistoryLoadResult {
    bool replaced = false;  // the history now holds the file's draws
    long long draws = 0;
};

HistoryLoadResult LoadHistory(QWidget* window, TBaza& baza, bool interactive, bool download,
                              const std::function<void()>& beforeReplace = {});
