/*
 * Two-mode choice dialog. The radio buttons enable or disable "...", which fills m_chosen through
 * the supplied callback. accept records the mode only while OK is enabled.
 */
#include "stats/d_poprzedni.h"

#include "ui_d_poprzedni.h"

Tdialog_poprzedni::Tdialog_poprzedni(std::function<PickedDraw()> pickDraw, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      m_ui(std::make_unique<Ui::Tdialog_poprzedni>()),
      m_pickDraw(std::move(pickDraw)) {
    m_ui->setupUi(this);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connect(m_ui->RadioButton1, &QRadioButton::toggled, this, &Tdialog_poprzedni::UpdateButtons);
    connect(m_ui->RadioButton2, &QRadioButton::toggled, this, &Tdialog_poprzedni::UpdateButtons);
    connect(m_ui->SpeedButton1, &QToolButton::clicked, this, &Tdialog_poprzedni::SpeedButton1Click);
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &Tdialog_poprzedni::accept);
    connect(m_ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    UpdateButtons();
}

Tdialog_poprzedni::~Tdialog_poprzedni() = default;

void Tdialog_poprzedni::UpdateButtons() {
    const bool one = m_ui->RadioButton2->isChecked();
    m_ui->SpeedButton1->setEnabled(one);
    // In mode 2, OK stays disabled until a draw with a non-zero record number has been picked.
    m_ui->BitBtn1->setEnabled(!one || m_chosen.recordNumber != 0);
}

void Tdialog_poprzedni::SpeedButton1Click() {
    if (!m_pickDraw) return;
    const PickedDraw picked = m_pickDraw();
    // A cancelled pick (record number 0) keeps the earlier choice and its text.
    if (picked.recordNumber != 0) {
        m_chosen = picked;
        m_ui->Panel1->setText(QString::fromStdString(picked.text));
    }
    UpdateButtons();
}

void Tdialog_poprzedni::accept() {
    // The Enter key reaches accept() even while OK waits for a chosen draw.
    if (!m_ui->BitBtn1->isEnabled()) return;
    // m_mode stays 0 on reject, because only this path sets it.
    m_mode = m_ui->RadioButton2->isChecked() ? 2 : 1;
    QDialog::accept();
}
