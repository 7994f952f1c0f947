#include "ui/Translators.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace quorvel {
namespace {

// Qt's own translations (qtbase_<language>.qm): on Windows in the folder
// translations beside the program, where its installer and zip put them
// (Qt's own folder is where that Qt was built); elsewhere Qt's folder.
QString QtTranslationsFolder() {
#ifdef Q_OS_WIN
  return QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
#else
  return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
}

bool IsEnglish(const QString& language) {
  return language == QLatin1String("en") || language.startsWith(QLatin1String("en_")) ||
         language == QLatin1String("C");
}

}  // namespace

Translators::Translators(const QLocale& locale) {
  for (QString language : locale.uiLanguages()) {
    language.replace(QLatin1Char('-'), QLatin1Char('_'));  // "de-DE": quorvel_de_DE.qm
    if (IsEnglish(language)) break;
    // quorvel_de_DE.qm, else quorvel_de.qm: load() drops the country itself.
    // Embedded by qt_add_translations (ui/CMakeLists.txt).
    if (program_.load(QStringLiteral("quorvel_") + language, QStringLiteral(":/i18n"))) {
      language_ = program_.language();
      QCoreApplication::installTranslator(&program_);
      break;
    }
  }
  if (qt_.load(QStringLiteral("qtbase_") + language_, QtTranslationsFolder())) {
    QCoreApplication::installTranslator(&qt_);
  }
}

}  // namespace quorvel
