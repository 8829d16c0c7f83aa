/*
 * Builds the modal dialog that asks for a run length of consecutive numbers. The constructor sets
 * up the spin edit and its buttons, and ReadRunThreshold shows the dialog and reports a cancel as
 * 0.
 */
#include "generator/d_podobne.h"

#include <QPushButton>
#include <algorithm>

#include "generator/ui_d_podobne.h"

Tdialog_podobne::Tdialog_podobne(int maximum, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::Tdialog_podobne>()) {
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // std::max keeps the range valid when maximum is below 2; the spin edit then offers only 2.
    m_ui->SpinEdit1->setRange(2, std::max(2, maximum));
    m_ui->SpinEdit1->setValue(2);
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

Tdialog_podobne::~Tdialog_podobne() = default;

int Tdialog_podobne::Threshold() const { return m_ui->SpinEdit1->value(); }

int Tdialog_podobne::ReadRunThreshold(QWidget* parent, int maximum) {
    Tdialog_podobne dialog(maximum, parent);
    return dialog.exec() == QDialog::Accepted ? dialog.Threshold() : 0;
}
