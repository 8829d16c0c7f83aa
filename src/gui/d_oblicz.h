#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "gui/long_operation.h"

namespace Ui {
class Tdialog_oblicz;
}

// The progress window of long operations: a borderless panel that stays on top
// of the program, shows "Gotowe i z N" with a bar, and offers one button that
// asks the running operation to stop. It lives for the whole run and is shown
// and hidden by LongOperation.
class Tdialog_oblicz : public ProgressPanel {
    Q_OBJECT

public:
    Tdialog_oblicz(std::atomic<bool>& abortRequested, QWidget* parent = nullptr);
    ~Tdialog_oblicz() override;

    // Back to the look before an operation: "Rozpoczęcie obliczeń..." and a 0..100 bar at 0.
    void ResetProgress() override;
    // Shows `done` of `total` finished steps on the label and the bar.
    void SetProgress(int64_t done, int64_t total) override;

    // Esc and the window manager's close request do nothing: only the running
    // operation decides when the window goes away.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BitBtn1Click();

    std::unique_ptr<Ui::Tdialog_oblicz> m_ui;
    std::atomic<bool>& m_abortRequested;
};
