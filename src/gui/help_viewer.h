#pragma once

#include <QWidget>

class QTextBrowser;
class QUrl;

// The program's help window: a browser over the local help document with
// back, forward and contents buttons. One instance is reused for the whole run.
class HelpViewer : public QWidget {
    Q_OBJECT

public:
    HelpViewer();

    // Shows `document` scrolled to `anchor` (empty: the top).
    void ShowTopic(const QString& document, const QString& anchor);
    QTextBrowser* Browser() const { return m_browser; }

private:
    void Contents();

    QTextBrowser* m_browser;
    QString m_document;
};
