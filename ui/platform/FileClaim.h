#pragma once

// One file, one window: a window claims the file it shows, and before a
// window opens a file it asks whether another window holds it, in this
// process or in another Quorvel of the same user; that window then comes to
// the front instead.
//
//   if (FileClaim::RaiseHolder(path, this)) return;  // shown in another window
//   ... open path ...
//   claim.Claim(path);
//
// Between processes a claim is a local socket named after the file's
// canonical path (Address()): on Linux in the user's own runtime folder (the
// one QStandardPaths gives, and only when it is the user's and no one else
// may enter it, mode 0700), on Windows a named pipe that only the user may
// open. A connection to it asks the holder to raise its window. A holder that
// runs as another user is no holder, and a connection from one raises
// nothing. Where there is no such folder, only the windows of one process
// know of each other.

#include <memory>

#include <QObject>
#include <QString>

class QWidget;

namespace quorvel {

class FileClaim : public QObject {
  Q_OBJECT

 public:
  // The claims of window, which must outlive this object.
  explicit FileClaim(QWidget* window);
  ~FileClaim() override;

  // Claims path for the window and gives up the file claimed before; ""
  // only gives it up. False, with nothing claimed, when another window holds
  // path.
  bool Claim(const QString& path);

  // True when a window other than asking holds path; it is asked to come to
  // the front.
  static bool RaiseHolder(const QString& path, const QWidget* asking);

  // Where other processes of the user learn of a claim of path: the socket's
  // path on Linux, the pipe's name on Windows; "" where there is none.
  static QString Address(const QString& path);

 private:
  // Shows the window in front of the others.
  void RaiseWindow();
  void Release();

  QWidget* window_;
  QString key_;  // the canonical form of the path claimed, "" for none
  struct Server;
  std::unique_ptr<Server> server_;
};

}  // namespace quorvel
