/*
 * Serves canned HTTP answers on the loopback interface to tests of the history download. Each
 * connection's bytes are buffered per socket until the header ends; then the request path is added
 * to `paths` and an answer shaped by `mode` and `body` is written before the connection is closed.
 */
#include "support/history_server.h"

#include <QTcpSocket>

const QByteArray TestServer::kHistory =
    "1. 05.03.2005 3,11,17,25,40,48\r\n2. 08.03.2005 1,2,3,4,5,6\r\n3. 08.03.2005 7,8,9,10,11,12";

TestServer::TestServer() {
    connect(this, &QTcpServer::newConnection, this, [this] {
        // Takes every pending connection, since one signal can stand for several.
        while (QTcpSocket* socket = nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Answer(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    // No port is given, so the system picks a free one, which Address() reports.
    listen(QHostAddress::LocalHost);
}

QString TestServer::Address() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }

void TestServer::Answer(QTcpSocket* socket) {
    QByteArray& request = m_requests[socket];
    request += socket->readAll();
    if (!request.contains("\r\n\r\n")) return;
    // The path is the second space-separated word of the request line: "GET /a.txt HTTP/1.1" gives
    // "/a.txt".
    const QString path = QString::fromLatin1(request.split(' ').value(1));
    m_requests.remove(socket);
    paths << path;
    if (mode == Mode::Silent) return;  // never answers
    QByteArray status = "200 OK", answer = body, extra;
    if (mode == Mode::NotFound) status = "404 Not Found", answer = "<html><body>404</body></html>";
    if (mode == Mode::HtmlPage) answer = "<!DOCTYPE html>\n<html><body>Serwer w konserwacji</body></html>\n";
    if (mode == Mode::Empty) answer.clear();
    // A first request for "/a.txt" is sent to "/archiwum/a.txt", and the request for that path
    // then gets the normal body.
    if (mode == Mode::Redirect && !path.startsWith(QLatin1String("/archiwum/"))) {
        status = "302 Found", answer.clear(), extra = "Location: /archiwum" + path.toLatin1() + "\r\n";
    }
    socket->write("HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: " +
                  QByteArray::number(answer.size()) + "\r\n" + extra + "Connection: close\r\n\r\n" + answer);
    socket->disconnectFromHost();
}
