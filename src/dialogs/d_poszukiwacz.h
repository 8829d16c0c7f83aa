#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <memory>

namespace Ui {
class Tdialog_poszukiwacz;
}

// "Wyniki badania krotności wystąpienia ciągu": how often a group of numbers occurs in a list
// of rows (bets or draws) and the gaps between its occurrences. Created once at program start
// and reused by every command that counts a combination.
class Tdialog_poszukiwacz : public QDialog {
    Q_OBJECT
public:
    explicit Tdialog_poszukiwacz(QWidget* parent = nullptr);
    ~Tdialog_poszukiwacz() override;

    // Fills the five values: the examined numbers ("3,17"), the rows examined, the occurrences,
    // and the smallest and largest count of rows lying between two successive occurrences.
    void SetResults(const QString& numbers, int64_t examined, int64_t occurrences, int64_t minGap, int64_t maxGap);
    // SetResults, then shows the window modally.
    void ShowResults(const QString& numbers, int64_t examined, int64_t occurrences, int64_t minGap, int64_t maxGap);

private:
    std::unique_ptr<Ui::Tdialog_poszukiwacz> m_ui;
};
