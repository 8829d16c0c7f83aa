#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTcpServer>

class QTcpSocket;

// A small HTTP server on 127.0.0.1 for the history download: it answers every request the way
// `mode` says and records the paths asked for.
class TestServer : public QTcpServer {
public:
    enum class Mode { Good, NotFound, HtmlPage, Empty, Silent, Redirect };
    // Three draws of 6 of 49 in CR LF lines, the last one without a line end; two share a date.
    static const QByteArray kHistory;

    Mode mode = Mode::Good;
    QByteArray body = kHistory;  // what a good answer carries
    QStringList paths;

    TestServer();
    QString Address() const;

private:
    void Answer(QTcpSocket* socket);
    QHash<QTcpSocket*, QByteArray> m_requests;
};
