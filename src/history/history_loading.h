#pragma once

#include <functional>

class PageHost;
class QWidget;

// LoadHistory: replaces the whole draw history with a history text file, which comes from the
// program folder (HistoryFileName, read silently at the first show when the history is empty), from
// a file the player picks, or from the maker's server (downloaded into DownloadFileName).
//
// Interactive calls ask first and report every failure; silent calls never show anything. The
// whole file is checked before anything changes and then loaded in one transaction, so a file that
// fails anywhere leaves the history as it was. A file is read with `window` disabled (with the busy
// cursor), and `done` runs before LoadHistory returns. A download (with the check of what came) runs
// as long work of `host` that does not block: LoadHistory returns at once, the progress window's
// button gives the download up (the history stays as it was, nothing is told), and `done` runs
// when it has ended. `beforeReplace` runs right before the history table changes (the history tab
// detaches its grid and shows "Proszę czekać, trwa czytanie danych ").
struct HistoryLoadResult {
    bool replaced = false;  // the history now holds the file's draws
    long long draws = 0;
};

void LoadHistory(PageHost& host, QWidget* window, bool interactive, bool download, std::function<void()> beforeReplace,
                 std::function<void(const HistoryLoadResult&)> done);
