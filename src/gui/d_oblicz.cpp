/*
 * A progress window for long operations whose only control sets the shared abort flag, which
 * nothing here clears. ResetProgress and SetProgress redraw the label and the bar, and reject is
 * emptied so Esc cannot close the window.
 */
#include "gui/d_oblicz.h"

#include <QGuiApplication>
#include <QScreen>
#include <limits>

#include "ui_d_oblicz.h"

Tdialog_oblicz::Tdialog_oblicz(std::atomic<bool>& abortRequested, QWidget* parent)
    : ProgressPanel(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_ui(std::make_unique<Ui::Tdialog_oblicz>()),
      m_abortRequested(abortRequested) {
    m_ui->setupUi(this);
    setFixedSize(359, 97);
    setModal(false);
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &Tdialog_oblicz::BitBtn1Click);
}

Tdialog_oblicz::~Tdialog_oblicz() = default;

void Tdialog_oblicz::ResetProgress() {
    m_ui->Label2->setText(QStringLiteral("Rozpoczęcie obliczeń..."));
    m_ui->ProgressBar1->setRange(0, 100);
    m_ui->ProgressBar1->setValue(0);
}

void Tdialog_oblicz::SetProgress(int64_t done, int64_t total) {
    m_ui->Label2->setText(QStringLiteral("Gotowe %1 z %2").arg(done).arg(total));
    // The bar counts in int; very long runs are shown in millionths instead.
    constexpr int64_t kIntMax = std::numeric_limits<int>::max();
    int64_t maximum = total;
    int64_t position = done;
    // Example: done 1.5e9 of total 3e9 shows 500000 of 1000000; long double keeps done × 1000000
    // from overflowing int64.
    if (total > kIntMax) {
        maximum = 1'000'000;
        position = static_cast<int64_t>(static_cast<long double>(done) * maximum / total);
    }
    // A negative total yields an empty 0..0 bar, and the position is clamped into whatever range
    // was set.
    m_ui->ProgressBar1->setRange(0, static_cast<int>(std::max<int64_t>(maximum, 0)));
    m_ui->ProgressBar1->setValue(static_cast<int>(std::clamp<int64_t>(position, 0, maximum)));
}

void Tdialog_oblicz::reject() {}

void Tdialog_oblicz::showEvent(QShowEvent* event) {
    // Centred on the screen of the window it belongs to, not over that window.
    QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect area = screen->availableGeometry();
        // Centred in the screen's available area rather than its full geometry.
        move(area.center() - rect().center());
    }
    QDialog::showEvent(event);
}

void Tdialog_oblicz::BitBtn1Click() { m_abortRequested = true; }
