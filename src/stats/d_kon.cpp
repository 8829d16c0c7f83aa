/*
 * Modal digit picker: ChooseDigit builds the dialog on the stack, runs it, and reads the spin box
 * only after OK.
 */
#include "stats/d_kon.h"

#include "ui_d_kon.h"

Tdialog_kon::Tdialog_kon(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_ui(std::make_unique<Ui::Tdialog_kon>()) {
    m_ui->setupUi(this);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

Tdialog_kon::~Tdialog_kon() = default;

int Tdialog_kon::ChooseDigit(QWidget* parent) {
    Tdialog_kon dialog(parent);
    if (dialog.exec() != QDialog::Accepted) return -1;
    // This commits any text still being typed into the spin box, so value() returns it.
    dialog.m_ui->SpinEdit1->interpretText();
    return dialog.m_ui->SpinEdit1->value();
}
