#pragma once

#include <QDialog>
#include <QPointer>
#include <atomic>
#include <exception>
#include <memory>

#include "generator/all_combinations.h"

namespace Ui {
class Tokno_gen;
}
class LongRun;

// "Generator wszystkich możliwych 6": enumerates every combination of 6 numbers from 49, leaving
// out those with a run of consecutive numbers if asked, and counts them, writes them to the files
// base_1.txt .. base_44.txt or prints them. The enumeration runs as long work (LongOperation) that
// does not block; the window stays live (its own display instead of the progress window) so that
// "Stop" ends it, and shows the running combination and count a few dozen
// times a second, ending on the exact values. Created by the command that shows it modally.
class Tokno_gen : public QDialog {
    Q_OBJECT

public:
    explicit Tokno_gen(QWidget* parent = nullptr);
    ~Tokno_gen() override;

    // True while an enumeration runs.
    bool Running() const;

    // Closing the window during a run stops the run first.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void Button1Click();
    void Button2Click();

    // Creates the chosen output; false when there is none to run with (cancelled or failed).
    bool CreateOutput();
    void SetControlsRunning(bool running);
    void ShowPosition(const AllCombinationsPosition& position);
    void RunFinished(const std::exception_ptr& error);
    void StopAndWait();

    std::unique_ptr<Ui::Tokno_gen> m_ui;
    std::unique_ptr<CombinationOutput> m_output;
    std::unique_ptr<AllCombinationsProgress> m_progress;
    QPointer<LongRun> m_run;
    std::atomic<bool> m_stop{false};
    int m_runNumber = 0;
    bool m_closing = false;  // the window is being destroyed: a run's end updates nothing
    // Written by the worker, read after it has ended.
    AllCombinationsResult m_result;
};
