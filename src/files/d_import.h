#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

namespace Ui {
class Tdialog_import;
}

// "Import zakładów": the player picks a text file of bets and the character that separates the
// numbers of a bet; OK runs the import (the handler given by the caller) and closes the dialog.
class Tdialog_import : public QDialog {
    Q_OBJECT

public:
    // `importBets` receives the file name and the separator when OK is pressed.
    explicit Tdialog_import(std::function<void(const QString& fileName, const QString& separator)> importBets,
                            QWidget* parent = nullptr);
    ~Tdialog_import() override;

    QString FileName() const { return m_fileName; }
    QString Separator() const;

private:
    void BitBtn3Click();
    void Edit1Change();
    void BitBtn1Click();

    std::unique_ptr<Ui::Tdialog_import> m_ui;
    std::function<void(const QString&, const QString&)> m_importBets;
    QString m_fileName;
};
