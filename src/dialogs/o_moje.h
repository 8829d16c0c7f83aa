#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class QUrl;

namespace Ui {
class Tokno_moje;
}

// The about window: the product name and version, the maker's address, and two
// links that hand the maker's e-mail and web addresses to the system. Holding
// Shift and Ctrl while pressing the title shows who wrote the program.
// Created when opened and freed when closed (on the stack, or WA_DeleteOnClose).
class Tokno_moje : public QDialog {
    Q_OBJECT

public:
    explicit Tokno_moje(QWidget* parent = nullptr);
    ~Tokno_moje() override;

    // How the links reach the system (the default is QDesktopServices::openUrl);
    // tests install their own to see the address. An empty function restores the default.
    using UrlOpener = std::function<void(const QUrl&)>;
    static void SetUrlOpener(UrlOpener opener);

    static QString EmailAddress();
    static QString WebAddress();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Label1MouseDown(Qt::KeyboardModifiers modifiers);
    void Label6Click();
    void Label7Click();

    std::unique_ptr<Ui::Tokno_moje> m_ui;
};
