#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class Tdialog_info;
}

// The author's card, reached from the about window with Shift+Ctrl and a click on its title.
class Tdialog_info : public QDialog {
    Q_OBJECT

public:
    explicit Tdialog_info(QWidget* parent = nullptr);
    ~Tdialog_info() override;

private:
    std::unique_ptr<Ui::Tdialog_info> m_ui;
};
