/*
 * Shows the results of counting a number combination in a list of rows, with the five values set
 * through SetResults before the modal exec in ShowResults.
 */
#include "dialogs/d_poszukiwacz.h"

#include <QPushButton>

#include "dialogs/ui_d_poszukiwacz.h"
#include "gui/label_style.h"

Tdialog_poszukiwacz::Tdialog_poszukiwacz(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::Tdialog_poszukiwacz>()) {
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The five value labels are drawn bold in the dialog's normal text colour, which sets them
    // apart from their captions.
    const QColor text = palette().color(QPalette::WindowText);
    for (QLabel* value : {m_ui->Label6, m_ui->Label7, m_ui->Label8, m_ui->Label9, m_ui->Label10})
        SetBoldColour(value, text);
    // The single button closes the window by accepting it; nothing reads the result.
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

Tdialog_poszukiwacz::~Tdialog_poszukiwacz() = default;

void Tdialog_poszukiwacz::SetResults(const QString& numbers, int64_t examined, int64_t occurrences, int64_t minGap,
                                     int64_t maxGap) {
    m_ui->Label6->setText(numbers);
    m_ui->Label7->setText(QString::number(examined));
    m_ui->Label8->setText(QString::number(occurrences));
    m_ui->Label9->setText(QString::number(minGap));
    m_ui->Label10->setText(QString::number(maxGap));
}

void Tdialog_poszukiwacz::ShowResults(const QString& numbers, int64_t examined, int64_t occurrences, int64_t minGap,
                                      int64_t maxGap) {
    // The values are written before exec, so they are in place when the window first paints.
    SetResults(numbers, examined, occurrences, minGap, maxGap);
    exec();
}
