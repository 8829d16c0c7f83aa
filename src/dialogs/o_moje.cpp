/*
 * Builds the about window from fixed maker details and the edition's product name. An event filter
 * turns clicks on three labels into actions. A left press on the title with Shift and Ctrl held
 * opens the info dialog. A left click on the e-mail or web label hands a URL to the opener. The
 * opener is a process-wide function that tests can replace and that falls back to QDesktopServices
 * when empty.
 */
#include "dialogs/o_moje.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

#include "app/edition.h"
#include "dialogs/d_info.h"
#include "ui_o_moje.h"

namespace {

const QString kMakerLine = QStringLiteral("Orvex Oprogramowanie 2026");
const QString kStreet = QStringLiteral("ul. Przykładowa 12");
const QString kCity = QStringLiteral("00-950 Warszawa");
const QString kTelephone = QStringLiteral("tel. (022) 123 45 67");
const QString kEmail = QStringLiteral("biuro@orvex.pl");
const QString kWebShown = QStringLiteral("www.orvex.pl");
const QString kWebUrl = QStringLiteral("http://www.orvex.pl");

// A function-local static, so the opener is set up on first use and shared by every instance of
// the window.
Tokno_moje::UrlOpener& Opener() {
    static Tokno_moje::UrlOpener opener;
    return opener;
}

// An empty opener, which is the default and what an empty SetUrlOpener restores, sends the URL to
// the desktop.
void OpenUrl(const QUrl& url) {
    if (Opener()) {
        Opener()(url);
    } else {
        QDesktopServices::openUrl(url);
    }
}

}  // namespace

// The window stays on top and cannot be resized.
Tokno_moje::Tokno_moje(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint),
      m_ui(std::make_unique<Ui::Tokno_moje>()) {
    m_ui->setupUi(this);
    setFixedSize(409, 201);

    QFont titleFont = m_ui->Label1->font();
    titleFont.setPixelSize(16);
    titleFont.setBold(true);
    titleFont.setItalic(true);
    titleFont.setUnderline(true);
    m_ui->Label1->setFont(titleFont);
    // The title joins the edition's product name with a fixed version suffix.
    m_ui->Label1->setText(QString::fromStdString(Edition().ProductName) + QStringLiteral(" w. 4.0"));

    m_ui->Label2->setText(kMakerLine);
    m_ui->Label3->setText(kStreet);
    m_ui->Label4->setText(kCity);
    m_ui->Label5->setText(kTelephone);
    // The bonus-number game's about window shows only the telephone line below the maker.
    const bool telephoneOnly = Edition().HasBonus();
    m_ui->Label3->setVisible(!telephoneOnly);
    m_ui->Label4->setVisible(!telephoneOnly);

    m_ui->Label6->setText(QStringLiteral("email: ") + kEmail);
    m_ui->Label7->setText(kWebShown);

    // The dialog filters the labels' own mouse events, so plain labels act as links without any
    // link markup.
    m_ui->Label1->installEventFilter(this);
    m_ui->Label6->installEventFilter(this);
    m_ui->Label7->installEventFilter(this);
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

Tokno_moje::~Tokno_moje() = default;

void Tokno_moje::SetUrlOpener(UrlOpener opener) { Opener() = std::move(opener); }

QString Tokno_moje::EmailAddress() { return kEmail; }

QString Tokno_moje::WebAddress() { return kWebUrl; }

bool Tokno_moje::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Everything other than a left-button press or release goes on to the default handling.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) {
        return QDialog::eventFilter(watched, event);
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) {
        return QDialog::eventFilter(watched, event);
    }
    // The title reacts on press, not release. Returning true consumes the event.
    if (watched == m_ui->Label1 && type == QEvent::MouseButtonPress) {
        Label1MouseDown(mouse->modifiers());
        return true;
    }
    // A click on a link label: the left button released over the label it was pressed on.
    if (type == QEvent::MouseButtonRelease &&
        static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint())) {
        if (watched == m_ui->Label6) {
            Label6Click();
            return true;
        }
        if (watched == m_ui->Label7) {
            Label7Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Both Shift and Ctrl must be held. The info dialog lives on the stack and runs modally, so it is
// gone when this returns.
void Tokno_moje::Label1MouseDown(Qt::KeyboardModifiers modifiers) {
    if (modifiers.testFlag(Qt::ShiftModifier) && modifiers.testFlag(Qt::ControlModifier)) {
        Tdialog_info info(this);
        info.exec();
    }
}

// The shown address becomes a mailto: URL for the opener.
void Tokno_moje::Label6Click() { OpenUrl(QUrl(QStringLiteral("mailto:") + kEmail)); }

void Tokno_moje::Label7Click() { OpenUrl(QUrl(kWebUrl)); }
