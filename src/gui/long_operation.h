#pragma once

#include <QDialog>
#include <QObject>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>

#include "app/progress.h"

class QWidget;

// The window that shows the progress of long work ("Gotowe i z N" and a bar) and offers the
// button that asks the work to stop (Tdialog_oblicz).
class ProgressPanel : public QDialog {
public:
    using QDialog::QDialog;
    // Back to the look before an operation.
    virtual void ResetProgress() = 0;
    // Shows `done` of `total` finished steps.
    virtual void SetProgress(int64_t done, int64_t total) = 0;
};

class LongRun;

// Runs one long command: the core work goes to a worker thread. Meanwhile the window that
// started the command is disabled and the progress window shows "Gotowe i z N"; its button sets
// `abortRequested`, which the work sees through ProgressSink::AbortRequested() before its next
// step. Without a progress window the starting window itself stays live and shows the progress
// its own way (its own button sets the flag).
//
// While the work runs, user input reaches only the progress window (or the live window): clicks,
// keys, shortcuts and close requests for every other window are swallowed, so no other command
// can start in between.
//
// Run waits for the work in a local event loop, so the command's handler goes on as a plain
// sequence; Start returns at once and calls back when the work has returned.
//
// The work runs on another thread: it must not touch widgets, and the GUI must not use the data
// the work is changing until it has returned (freeze or detach the grids that show it first).
class LongOperation {
public:
    // `window` may be null (nothing is disabled); `progress` (null: `window` stays live) and
    // `abortRequested` must outlive the run.
    LongOperation(QWidget* window, ProgressPanel* progress, std::atomic<bool>& abortRequested);
    LongOperation(QWidget* window, ProgressPanel& progress, std::atomic<bool>& abortRequested)
        : LongOperation(window, &progress, abortRequested) {}

    // Runs `work` to its end. An exception thrown by the work is rethrown here after the window
    // is enabled again and the progress window hidden. The abort flag is cleared at the start and
    // at the end.
    void Run(const std::function<void(ProgressSink&)>& work);

    // Starts `work` and returns at once. When the work has returned, the window is enabled again,
    // the progress window hidden, and `finished` runs on the GUI thread with what the work threw
    // (null when it succeeded). The returned run lives until then.
    LongRun* Start(std::function<void(ProgressSink&)> work, std::function<void(std::exception_ptr)> finished);

private:
    QWidget* m_window;
    ProgressPanel* m_progress;
    std::atomic<bool>& m_abortRequested;
};

// One run started by LongOperation::Start; it deletes itself after its `finished` has run.
class LongRun : public QObject {
public:
    ~LongRun() override;
    // Asks the work to stop, waits for it to return and runs `finished` now.
    void StopAndWait();

private:
    friend class LongOperation;
    struct State;
    explicit LongRun(std::unique_ptr<State> state);
    void Finish();

    std::unique_ptr<State> m_state;
};
