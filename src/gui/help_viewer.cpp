/*
 * Builds the help window as a QTextBrowser under a row of contents, back, forward and close
 * buttons. ShowTopic loads the document as a local file URL, with the anchor as its fragment, and
 * remembers the file so that Contents can later jump to the "spis" anchor of that same document.
 * The back and forward buttons follow the browser's history through its availability signals.
 */
#include "gui/help_viewer.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "app/edition.h"

HelpViewer::HelpViewer() : QWidget(nullptr, Qt::Window), m_browser(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("HelpViewer"));
    // An open help window must not keep the program running after the main window closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(640, 560);

    auto* back = new QPushButton(QStringLiteral("&Wstecz"), this);
    auto* forward = new QPushButton(QStringLiteral("&Dalej"), this);
    auto* contents = new QPushButton(QStringLiteral("&Spis treści"), this);
    auto* close = new QPushButton(QStringLiteral("&Zamknij"), this);
    // Both start disabled, since there is no history yet; backwardAvailable and forwardAvailable
    // enable them once the browser has somewhere to go.
    back->setEnabled(false);
    forward->setEnabled(false);

    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    // A link to anything outside the local document opens through the desktop's default handler
    // instead of in this browser.
    m_browser->setOpenExternalLinks(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);

    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    connect(contents, &QPushButton::clicked, this, &HelpViewer::Contents);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void HelpViewer::ShowTopic(const QString& document, const QString& anchor) {
    QUrl url = QUrl::fromLocalFile(document);
    if (!anchor.isEmpty()) {
        url.setFragment(anchor);
    }
    // The title comes from the edition's product name and is set again on every call.
    setWindowTitle(QString::fromStdString(Edition().ProductName) + QStringLiteral(" - Pomoc"));
    // Remembered for Contents; until the first ShowTopic it stays empty, and Contents does
    // nothing.
    m_document = document;
    m_browser->setSource(url);
    if (!anchor.isEmpty()) {
        // setSource does not scroll again when only the document was already loaded at that anchor.
        m_browser->scrollToAnchor(anchor);
    }
}

void HelpViewer::Contents() {
    if (!m_document.isEmpty()) {
        QUrl url = QUrl::fromLocalFile(m_document);
        url.setFragment(QStringLiteral("spis"));
        m_browser->setSource(url);
    }
}
