/*
 * Shows a fixed-size, always-on-top card whose five labels get fixed contact text at construction,
 * and which BitBtn1 accepts and closes.
 */
#include "dialogs/d_info.h"

#include "ui_d_info.h"

Tdialog_info::Tdialog_info(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint),
      m_ui(std::make_unique<Ui::Tdialog_info>()) {
    m_ui->setupUi(this);
    // Fixed client size in pixels, set after setupUi so the form's own geometry does not override
    // it.
    setFixedSize(254, 141);
    m_ui->Label2->setText(QStringLiteral("Tomasz Wierzbicki"));
    m_ui->Label3->setText(QStringLiteral("ul. Lipowa 7 m. 3"));
    m_ui->Label4->setText(QStringLiteral("00-950 Warszawa"));
    m_ui->Label5->setText(QStringLiteral("tel. (022) 765 43 21"));
    m_ui->Label6->setText(QStringLiteral("tel. kom. 0 601 234 567"));
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

Tdialog_info::~Tdialog_info() = default;
