#include "ui/platform/Icons.h"

#include <algorithm>

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QStyle>
#include <QStyleOption>

// The icons live in a static library; registering them here keeps the
// linker from dropping them. Outside the namespace, as Qt requires.
static void RegisterIconResources() { Q_INIT_RESOURCE(icons); }

namespace quorvel {
namespace {

// The sizes available for id, ascending, each with its file. The folder is
// listed once, without a name filter (its patterns cost more than the
// listing): each window's icons used to list it again each.
QList<QPair<int, QString>> IconFiles(int id) {
  static const QStringList names = [] {
    RegisterIconResources();
    return QDir(QStringLiteral(":/icons")).entryList(QDir::Files);
  }();
  QList<QPair<int, QString>> files;
  const QString prefix = QString::number(id) + QLatin1Char('-');
  for (const QString& name : names) {
    if (!name.startsWith(prefix) || !name.endsWith(QLatin1String(".png"))) continue;
    bool ok = false;
    const int size = name.mid(prefix.size()).chopped(4).toInt(&ok);
    if (ok && size > 0) files.append({size, QStringLiteral(":/icons/") + name});
  }
  std::sort(files.begin(), files.end());
  return files;
}

// An icon of square images in files, each read only when a pixmap is first
// asked of that size: a window's icon holds sizes up to 256 pixels that most
// platforms never draw, and decoding them all took a good part of the start.
// It picks and scales an image as Qt's own icons do: the smallest at least as
// large as asked, else the largest, made no larger than asked; the disabled
// and selected looks come from the style.
class FileIconEngine : public QIconEngine {
 public:
  explicit FileIconEngine(QList<QPair<int, QString>> files) : files_(std::move(files)) {}

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = Best(size).first;
    return Limited(QSize(side, side), size);
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }

  // size is in device pixels.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal) override {
    const QPair<int, QString>& file = Best(size);
    const QSize shown = Limited(QSize(file.first, file.first), size);
    const QString key = QStringLiteral("%1/%2x%3/%4")
                            .arg(file.second)
                            .arg(shown.width())
                            .arg(shown.height())
                            .arg(static_cast<int>(mode));
    if (const auto made = made_.constFind(key); made != made_.constEnd()) return *made;
    QPixmap pixmap(file.second);
    if (!pixmap.isNull() && pixmap.size() != shown) {
      pixmap = pixmap.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (mode != QIcon::Normal && !pixmap.isNull() && qobject_cast<QApplication*>(qApp)) {
      QStyleOption option;
      option.palette = QApplication::palette();
      const QPixmap generated = QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
      if (!generated.isNull()) pixmap = generated;
    }
    made_.insert(key, pixmap);
    return pixmap;
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio()
                                          : qApp->devicePixelRatio();
    painter->drawPixmap(rect, scaledPixmap(rect.size() * ratio, mode, state, ratio));
  }

  // The sizes of the images, as for Qt's icons only for the normal look.
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    QList<QSize> sizes;
    if (mode != QIcon::Normal || state != QIcon::Off) return sizes;
    for (const auto& file : files_) sizes.append(QSize(file.first, file.first));
    return sizes;
  }

  bool isNull() override { return files_.isEmpty(); }
  QIconEngine* clone() const override { return new FileIconEngine(*this); }
  QString key() const override { return QStringLiteral("quorvel.FileIconEngine"); }

 private:
  // The smallest image with at least the area of size, else the largest.
  const QPair<int, QString>& Best(const QSize& size) const {
    const qint64 wanted = qint64(size.width()) * size.height();
    for (const auto& file : files_) {
      if (qint64(file.first) * file.first >= wanted) return file;
    }
    return files_.last();
  }

  static QSize Limited(QSize image, const QSize& size) {
    if (image.width() > size.width() || image.height() > size.height()) {
      image.scale(size, Qt::KeepAspectRatio);
    }
    return image;
  }

  QList<QPair<int, QString>> files_;  // ascending by size, never empty
  QHash<QString, QPixmap> made_;      // by file, size and mode
};

}  // namespace

QIcon LoadIcon(int id) {
  QList<QPair<int, QString>> files = IconFiles(id);
  if (files.isEmpty()) return QIcon();
  return QIcon(new FileIconEngine(std::move(files)));
}

}  // namespace quorvel
