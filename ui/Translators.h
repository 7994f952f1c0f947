#pragma once

// The translations of a language, installed into the application while the
// object lives: Quorvel's own (embedded in the program as :/i18n/quorvel_<language>.qm)
// and Qt's (qtbase_<language>.qm from Qt's translations folder, on Windows
// from the folder translations beside the program), for the texts that Qt's
// own widgets and dialogs show.
//
//   Translators translators(QLocale());  // the user's language, before any window

#include <QLocale>
#include <QString>
#include <QTranslator>

namespace quorvel {

class Translators {
 public:
  // Installs the translations for the first of locale's languages, in the
  // order of QLocale::uiLanguages() (on Linux from LANGUAGE, then LC_ALL,
  // LC_MESSAGES and LANG), that Quorvel has, or stops at English, in which
  // its texts are written; with none of them it stays English. Qt's
  // translations follow the same language, so that Qt's texts in a window
  // never come in another language than Quorvel's.
  explicit Translators(const QLocale& locale);

  Translators(const Translators&) = delete;
  Translators& operator=(const Translators&) = delete;

  // The language chosen: "de", "fr", ..., as in the translation's file name,
  // or "en" for the texts as they are written.
  const QString& Language() const { return language_; }

 private:
  QString language_ = QStringLiteral("en");
  QTranslator program_;  // removed from the application when destroyed
  QTranslator qt_;
};

}  // namespace quorvel
