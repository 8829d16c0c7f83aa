/*
 * A dialog that collects a bet file and a separator. OK is enabled only once a file has been
 * picked and the separator field is not empty; pressing it hands both to the caller's handler,
 * then closes the dialog with accept.
 */
#include "files/d_import.h"

#include <QLineEdit>
#include <QPushButton>

#include "files/ui_d_import.h"
#include "gui/prompts.h"

namespace {
const QString kNoFile = QStringLiteral("Brak");
}

Tdialog_import::Tdialog_import(std::function<void(const QString&, const QString&)> importBets, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::Tdialog_import>()), m_importBets(std::move(importBets)) {
    m_ui->setupUi(this);
    connect(m_ui->BitBtn3, &QPushButton::clicked, this, &Tdialog_import::BitBtn3Click);
    connect(m_ui->Edit1, &QLineEdit::textChanged, this, &Tdialog_import::Edit1Change);
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &Tdialog_import::BitBtn1Click);
    connect(m_ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

Tdialog_import::~Tdialog_import() = default;

QString Tdialog_import::Separator() const { return m_ui->Edit1->text(); }

void Tdialog_import::BitBtn3Click() {
    const QString name =
        AppPrompts().OpenFileName(this, QString(), QString(), QStringLiteral("Pliki tekstowe (*.txt)"));
    if (name.isEmpty()) return;
    m_fileName = name;
    m_ui->Panel2->setText(name);
    if (!m_ui->Edit1->text().isEmpty()) m_ui->BitBtn1->setEnabled(true);
}

void Tdialog_import::Edit1Change() {
    // While Panel2 still shows kNoFile no file has been picked yet, so the separator alone does
    // not enable OK.
    m_ui->BitBtn1->setEnabled(!m_ui->Edit1->text().isEmpty() && m_ui->Panel2->text() != kNoFile);
}

void Tdialog_import::BitBtn1Click() {
    // The handler runs while the dialog is still open, and accept follows even when no handler was
    // given.
    if (m_importBets) m_importBets(m_fileName, Separator());
    accept();
}
