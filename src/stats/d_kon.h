#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class Tdialog_kon;
}

// "Liczebność końcówek": the last digit (0..9) the last-digit statistic counts. Created for each
// use and freed afterwards.
class Tdialog_kon : public QDialog {
    Q_OBJECT

public:
    explicit Tdialog_kon(QWidget* parent = nullptr);
    ~Tdialog_kon() override;

    // Shows a new dialog modally: the digit chosen, or -1 when cancelled.
    static int ChooseDigit(QWidget* parent);

private:
    std::unique_ptr<Ui::Tdialog_kon> m_ui;
};
