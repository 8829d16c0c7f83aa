#pragma once

#include <QDialog>
#include <memory>

#include "history/history_store.h"

namespace Ui {
class Tdialog_daty;
}

// "Pokazuj wyniki": the date range of the history view, from "Od" to "do", both days included.
// The pickers show dates as dd-mm-yyyy.
class Tdialog_daty : public QDialog {
    Q_OBJECT
public:
    // Both pickers start on today.
    explicit Tdialog_daty(QWidget* parent = nullptr);
    ~Tdialog_daty() override;

    void SetRange(const HistoryDateRange& range);
    HistoryDateRange Range() const;

private:
    std::unique_ptr<Ui::Tdialog_daty> m_ui;
};
