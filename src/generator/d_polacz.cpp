/*
 * Builds the modal dialog that picks the size of the merged bets. The constructor fills the list
 * with sizes from marks + 1 up to largest, and MergeSize maps the list index back to a size. The
 * list therefore has to stay ascending and start at marks + 1.
 */
#include "generator/d_polacz.h"

#include <QPushButton>

#include "generator/ui_d_polacz.h"
#include "gui/label_style.h"

Tdialog_polacz::Tdialog_polacz(int marks, int largest, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::Tdialog_polacz>()), m_marks(marks) {
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    m_ui->Label2->setText(QString::number(marks));
    SetBoldColour(m_ui->Label2, palette().color(QPalette::WindowText));
    SetBoldColour(m_ui->Label4, Qt::red);
    // With marks = 6 and largest = 8 the list holds 7 and 8; when largest is not above marks it
    // stays empty and "Połącz" is disabled below.
    for (int size = marks + 1; size <= largest; ++size) m_ui->ComboBox1->addItem(QString::number(size));
    m_ui->ComboBox1->setCurrentIndex(m_ui->ComboBox1->count() > 0 ? 0 : -1);
    m_ui->BitBtn1->setEnabled(m_ui->ComboBox1->count() > 0);
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

Tdialog_polacz::~Tdialog_polacz() = default;

int Tdialog_polacz::MergeSize() const {
    const int index = m_ui->ComboBox1->currentIndex();
    // With marks = 6, index 1 gives 6 + 1 + 1 = 8; index -1 means the list is empty.
    return index < 0 ? 0 : m_marks + 1 + index;
}

bool Tdialog_polacz::ReadMergeSize(QWidget* parent, int marks, int largest, int& size) {
    Tdialog_polacz dialog(marks, largest, parent);
    if (dialog.exec() != QDialog::Accepted || dialog.MergeSize() == 0) return false;
    size = dialog.MergeSize();
    return true;
}
