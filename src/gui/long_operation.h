#pragma once

#include <atomic>
#include <functional>

#include "app/progress.h"

class QWidget;
class Tdialog_oblicz;

// Runs one long command: the core work goes to a worker thread while the
// command's handler waits here in a local event loop. Meanwhile the window that
// started the command is disabled and the progress window shows "Gotowe i z N";
// its button sets `abortRequested`, which the work sees through
// ProgressSink::AbortRequested() before its next step. Run returns when the work
// has returned (finished, stopped or failed), with the window enabled again and
// the progress window hidden, so the handler goes on as a plain sequence.
//
// While Run waits, user input reaches only the progress window: clicks, keys,
// shortcuts and close requests for every other window are swallowed, so no
// other command can start in between.
//
// The work runs on another thread: it must not touch widgets, and the GUI must
// not use the data the work is changing until Run returns (detach the grids
// that show it first).
class LongOperation {
public:
    // `windowToDisable` may be null (nothing is disabled); `progress` and
    // `abortRequested` must outlive Run.
    LongOperation(QWidget* windowToDisable, Tdialog_oblicz& progress, std::atomic<bool>& abortRequested);

    // Runs `work` to its end. An exception thrown by the work is rethrown here
    // after the window is enabled again and the progress window hidden. The
    // abort flag is cleared at the start and at the end.
    void Run(const std::function<void(ProgressSink&)>& work);

private:
    QWidget* m_window;
    Tdialog_oblicz& m_progress;
    std::atomic<bool>& m_abortRequested;
};
