#include "ui/platform/FileClaim.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QWidget>

#ifdef QUORVEL_HAVE_LOCAL_SOCKETS
#include <QLocalServer>
#include <QLocalSocket>
#endif

namespace quorvel {
namespace {

// The claims of this process, by canonical path.
QHash<QString, FileClaim*>& Claims() {
  static QHash<QString, FileClaim*> claims;
  return claims;
}

// One name for one file, however it is written: links resolved, and on
// Windows, whose names differ only in case for no file, in one case.
QString CanonicalKey(const QString& path) {
  const QFileInfo info(path);
  QString key = info.canonicalFilePath();
  if (key.isEmpty()) key = QDir::cleanPath(info.absoluteFilePath());
#ifdef Q_OS_WIN
  key = key.toLower();
#endif
  return key;
}

#ifdef QUORVEL_HAVE_LOCAL_SOCKETS
// The socket's name: the file's key hashed with the user's home folder, so
// that two users of one machine never meet, in the user's own runtime folder
// where there is one (elsewhere Qt's temporary folder).
QString ServerName(const QString& key) {
  const QByteArray hash =
      QCryptographicHash::hash((QDir::homePath() + u'\n' + key).toUtf8(), QCryptographicHash::Sha1)
          .toHex();
  const QString name = QStringLiteral("quorvel-") + QString::fromLatin1(hash);
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) return QDir(runtime).filePath(name);
  return name;
}
#endif

}  // namespace

#ifdef QUORVEL_HAVE_LOCAL_SOCKETS
struct FileClaim::Server {
  QLocalServer server;
};
#else
struct FileClaim::Server {};
#endif

FileClaim::FileClaim(QWidget* window) : QObject(window), window_(window) {}

FileClaim::~FileClaim() { Release(); }

bool FileClaim::RaiseHolder(const QString& path, const QWidget* asking) {
  const QString key = CanonicalKey(path);
  if (FileClaim* holder = Claims().value(key)) {
    // This process holds it, so its socket is this process's own.
    if (holder->window_ == asking) return false;
    holder->RaiseWindow();
    return true;
  }
#ifdef QUORVEL_HAVE_LOCAL_SOCKETS
  QLocalSocket socket;
  socket.connectToServer(ServerName(key));
  if (!socket.waitForConnected(1000)) return false;  // none, or one that has ended
  socket.write("raise\n");
  socket.waitForBytesWritten(1000);
  socket.disconnectFromServer();
  return true;
#else
  return false;
#endif
}

bool FileClaim::Claim(const QString& path) {
  const QString key = path.isEmpty() ? QString() : CanonicalKey(path);
  if (!key.isEmpty() && key == key_) return true;
  Release();
  if (key.isEmpty()) return true;
  if (RaiseHolder(path, window_)) return false;
  key_ = key;
  Claims().insert(key_, this);
#ifdef QUORVEL_HAVE_LOCAL_SOCKETS
  server_ = std::make_unique<Server>();
  QLocalServer& server = server_->server;
  server.setSocketOptions(QLocalServer::UserAccessOption);
  const QString name = ServerName(key_);
  // A socket left by a Quorvel that ended without closing it answers no one
  // (RaiseHolder found none) and may go.
  if (!server.listen(name) && server.serverError() == QAbstractSocket::AddressInUseError) {
    QLocalServer::removeServer(name);
    server.listen(name);
  }
  // Other programs then do not learn of the claim; this process still does.
  connect(&server, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_->server.nextPendingConnection()) {
      socket->abort();  // the connection is the whole request
      socket->deleteLater();
      RaiseWindow();
    }
  });
#endif
  return true;
}

void FileClaim::Release() {
  if (!key_.isEmpty() && Claims().value(key_) == this) Claims().remove(key_);
  server_.reset();
  key_.clear();
}

void FileClaim::RaiseWindow() {
  if (window_->isMinimized()) window_->showNormal();
  window_->raise();
  window_->activateWindow();
}

}  // namespace quorvel
