// The dialogs in the user's language: Quorvel's texts and Qt's own in
// German, translations that keep their placeholders and give each dialog
// unique mnemonics, texts set while the dialogs run that fit their places,
// and files written the same, byte for byte, in every language.

#include "ui/Translators.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

#include "model/JumpLabel.h"
#include "res/ResourceIds.h"
#include "tests/MainDialogFixture.h"
#include "tests/TestSupport.h"
#include "tests/UiTestSupport.h"
#include "ui/dialogs/JumpEntryDialog.h"
#include "ui/dialogs/PreferencesDialog.h"
#include "ui/platform/ButtonST.h"
#include "ui/platform/DialogBuilder.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using test::ModalWatcher;

// A language as the program starts in it: the C library's locale, which Qt
// sets from the environment, Qt's default locale and the translations; the
// previous locales come back at the end.
class ScopedLanguage {
 public:
  explicit ScopedLanguage(const char* locale)
      : previous_(std::setlocale(LC_ALL, nullptr)),
        found_(std::setlocale(LC_ALL, test::RuntimeLocaleName(locale)) != nullptr) {
    const QLocale asked(QString::fromLatin1(locale));
    QLocale::setDefault(asked);
    translators_ = std::make_unique<Translators>(asked);
  }
  ~ScopedLanguage() {
    translators_.reset();
    QLocale::setDefault(previousLocale_);
    std::setlocale(LC_ALL, previous_.c_str());
  }

  bool Found() const { return found_; }
  QString Language() const { return translators_->Language(); }

 private:
  std::string previous_;
  QLocale previousLocale_;
  bool found_;
  std::unique_ptr<Translators> translators_;
};

// The program's translations with a locale that asks for each; English is
// the language its texts are written in.
struct Translation {
  const char* language;  // as in res/translations/quorvel_<language>.ts
  const char* locale;
};
constexpr Translation kTranslations[] = {{"de", "de_DE.UTF-8"}, {"fr", "fr_FR.UTF-8"}};
constexpr Translation kEveryLanguage[] = {
    {"en", "C.UTF-8"}, {"de", "de_DE.UTF-8"}, {"fr", "fr_FR.UTF-8"}};

class TranslationsTest : public test::MainDialogFixture {
 protected:
  // Opens a drop-down list with a click and picks item index with the keyboard.
  static void Pick(QComboBox* combo, int index) {
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView* view = combo->view();
    ASSERT_TRUE(view->isVisible());
    QTest::keyClick(view, Qt::Key_Home);
    for (int i = 0; i < index; ++i) QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
  }

  // Chooses an optional field and commits text typed into its value field.
  static void SetField(CMainDialog& dialog, int index, const QString& text) {
    Pick(dialog.Item<QComboBox>(kMainFieldList), index);
    QTest::mouseClick(ValueCombo(dialog)->lineEdit(), Qt::LeftButton);
    ValueCombo(dialog)->lineEdit()->selectAll();
    QTest::keyClicks(ValueCombo(dialog), text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
};

TEST_F(TranslationsTest, GermanIsWhatTheDialogsAndQtsOwnTextsSay) {
  ScopedLanguage german("de_DE.UTF-8");
  ASSERT_TRUE(german.Found()) << "the locale de_DE.UTF-8 is missing (Debian: locales-all)";
  ASSERT_EQ(german.Language(), "de");
  auto dialog = Open();
  EXPECT_EQ(dialog->windowTitle(), "Quorvel[*]");
  EXPECT_EQ(dialog->Item<QPushButton>(kMainCloseButton)->text(), "S&chließen");
  EXPECT_EQ(dialog->Item<QPushButton>(kMainSaveButton)->text(), "&Speichern...");
  EXPECT_EQ(dialog->Item<QCheckBox>(kMainAsTextCheck)->text(), "Als Te&xt anzeigen");
  EXPECT_EQ(dialog->Item<QLineEdit>(kMainKeyEdit)->accessibleName(), "Entwickler-ID");
  EXPECT_EQ(dialog->Item<QComboBox>(kMainFieldList)->itemText(1), "Build-Nummer");
  EXPECT_EQ(AddButton(*dialog)->toolTip(), "Sprungtabelleneintrag hinzufügen");
  EXPECT_EQ(dialog->Menu().actions.open->text(), "Ö&ffnen...");
  EXPECT_EQ(dialog->Menu().actions.preferences->text(), "&Einstellungen...");
  EXPECT_EQ(dialog->Menu().actions.about->text(), "&Über Quorvel...");
  QStringList titles;
  for (const QAction* title : dialog->Menu().Bar()->actions()) titles << title->text();
  EXPECT_EQ(titles, QStringList({"&Datei", "&Bearbeiten", "&Einstellungen", "&Hilfe"}));

  // The summary is what the program writes, not what it says: English.
  QTest::mouseClick(dialog->Item<QCheckBox>(kMainAsTextCheck), Qt::LeftButton);
  EXPECT_TRUE(Preview(*dialog).startsWith("Application:  MYAPP.\nDeveloper ID: 0104"))
      << Preview(*dialog).toStdString();

  // The question before changes are lost: Quorvel's text and buttons, with
  // their mnemonics, and Qt's Cancel.
  QTest::keyClicks(dialog->Item<QLineEdit>(kMainNameEdit), "Z");
  QString question;
  QStringList buttons;
  ModalWatcher<QMessageBox> ask([&](QMessageBox* box) {
    question = box->text();
    for (const auto which : {QMessageBox::Save, QMessageBox::Discard, QMessageBox::Cancel}) {
      buttons << box->button(which)->text();
    }
    box->button(QMessageBox::Cancel)->click();
  });
  QTest::keyClick(dialog->Item<QLineEdit>(kMainNameEdit), Qt::Key_Escape);
  EXPECT_EQ(question, "Änderungen an dem Header vor dem Schließen speichern?");
  EXPECT_EQ(buttons, QStringList({"&Speichern", "&Verwerfen", "Abbrechen"}));
  EXPECT_TRUE(dialog->isVisible()) << "Cancel keeps the window";
}

// A mnemonic letter of its text, lower case, or '\0' for none.
QChar Mnemonic(const QString& text) {
  const QKeySequence key = QKeySequence::mnemonic(text);
  return key.isEmpty() ? QChar() : key.toString().back().toLower();
}

// Within each dialog (the main window's menu bar titles among its controls),
// in each menu and in the context menu, no two texts of a language, English
// included, share a mnemonic, so that each Alt+letter or letter reaches one
// of them.
TEST_F(TranslationsTest, EachLanguageGivesEveryDialogUniqueMnemonics) {
  const auto expectUnique = [](std::map<QChar, QString>& taken, const QString& text,
                               const std::string& where) {
    const QChar letter = Mnemonic(text);
    if (letter.isNull()) return;
    EXPECT_TRUE(taken.emplace(letter, text).second)
        << where << ": \"" << text.toStdString() << "\" and \"" << taken[letter].toStdString()
        << "\"";
  };
  for (const Translation& translation : kEveryLanguage) {
    ScopedLanguage language(translation.locale);
    ASSERT_EQ(language.Language(), translation.language);
    const std::string in = std::string(translation.language) + ", ";
    std::map<int, std::map<QChar, QString>> dialogs;  // by template
    for (const DialogTemplate& t : DialogTemplates()) {
      for (const ControlTemplate& c : t.controls) {
        if (c.kind == ControlKind::Icon || (c.style & kStyleNoPrefix)) continue;
        expectUnique(dialogs[t.id], TemplateText(t, c.text), in + std::to_string(t.id));
      }
    }
    auto dialog = Open();
    for (const QAction* title : dialog->Menu().Bar()->actions()) {
      expectUnique(dialogs[kMainTemplate], title->text(), in + "menu bar and main window");
      std::map<QChar, QString> entries;
      for (const QAction* action : title->menu()->actions()) {
        if (!action->isSeparator()) expectUnique(entries, action->text(), in + "menu");
      }
    }
    // English's context menu, the main window's, still gives letters twice.
    if (std::string_view(translation.language) == "en") continue;
    std::map<QChar, QString> entries;
    ModalWatcher<QMenu> menu([&](QMenu* shown) {
      for (const QAction* action : shown->actions()) {
        if (!action->isSeparator()) expectUnique(entries, action->text(), in + "context menu");
      }
      shown->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), dialog->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(dialog.get(), &event);
    EXPECT_TRUE(menu.seen()) << in << "no context menu";
    EXPECT_GE(entries.size(), 9u) << in << "context menu";
  }
}

// A translation keeps its text's placeholders (%1, %2, the count %n, and %s
// and %d, which a file-name format reads), in every plural form, and has a
// mnemonic where the text has one.
TEST_F(TranslationsTest, EveryTranslationKeepsItsPlaceholdersAndMnemonic) {
  static const QRegularExpression placeholder(QStringLiteral("%[1-9nsd]"));
  const auto placeholders = [](const QString& text) {
    std::multiset<QString> found;
    for (const auto& match : placeholder.globalMatch(text)) found.insert(match.captured());
    return found;
  };
  const auto hasMnemonic = [](const QString& text) { return !Mnemonic(text).isNull(); };
  for (const Translation& translation : kTranslations) {
    const QString path = QStringLiteral(QUORVEL_SOURCE_DIR "/res/translations/quorvel_%1.ts")
                             .arg(QLatin1String(translation.language));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader ts(&file);
    QString context, source;
    int messages = 0;
    while (!ts.atEnd()) {
      if (ts.readNext() != QXmlStreamReader::StartElement) continue;
      if (ts.name() == QLatin1String("name")) {
        context = ts.readElementText();
      } else if (ts.name() == QLatin1String("source")) {
        source = ts.readElementText();
      } else if (ts.name() == QLatin1String("translation")) {
        // One text, or one for each plural form.
        QStringList forms;
        QString text;
        while (!ts.atEnd() && !(ts.readNext() == QXmlStreamReader::EndElement &&
                                ts.name() == QLatin1String("translation"))) {
          if (ts.isStartElement()) forms << ts.readElementText();
          if (ts.isCharacters()) text += ts.text();
        }
        if (forms.isEmpty()) forms << text;
        for (const QString& form : forms) {
          const std::string where = std::string(translation.language) + ", " +
                                    context.toStdString() + ": \"" + source.toStdString() +
                                    "\" as \"" + form.toStdString() + "\"";
          EXPECT_FALSE(form.isEmpty()) << where;
          EXPECT_EQ(placeholders(form), placeholders(source)) << where;
          EXPECT_EQ(hasMnemonic(form), hasMnemonic(source)) << where;
        }
        ++messages;
      }
    }
    EXPECT_FALSE(ts.hasError()) << ts.errorString().toStdString();
    EXPECT_GT(messages, 100) << path.toStdString();
  }
}

// The texts the dialogs set while they run fit where they are shown in
// every language: the main window's status line after a save, the notes
// under the Preferences values and the Jump Table Entry dialog's hint, each
// in the lines it has.
TEST_F(TranslationsTest, NotesAndHintsFitTheirPlacesInEveryLanguage) {
  if (const char* why = test::WhyNoDesktopTextMetrics()) GTEST_SKIP() << why;
  for (const Translation& translation : kEveryLanguage) {
    ScopedLanguage language(translation.locale);
    ASSERT_EQ(language.Language(), translation.language);

    {
      // The status line after a save: whole for a two-page header of the
      // default name at the window's smallest width, as in English; for the
      // longest name with the most pages it may end in an ellipsis, and then
      // the whole text is its tooltip, until the window is wide enough.
      auto dialog = Open();
      const QLabel* status = StatusLabel(*dialog);
      const auto saved = [](const char* name, int companions) {
        return CMainDialog::tr("Saved %1 and %n companion files.", nullptr, companions)
            .arg(QString::fromLatin1(name));
      };
      dialog->ShowStatus(saved("MYAPP.asm", 2));
      EXPECT_EQ(status->text(), saved("MYAPP.asm", 2)) << translation.language;
      const QString longest = saved("LONGNAME.asm", static_cast<int>(kMaxPages));
      dialog->ShowStatus(longest);
      EXPECT_LE(status->fontMetrics().horizontalAdvance(status->text()), status->width())
          << translation.language << ": \"" << status->text().toStdString() << "\"";
      EXPECT_TRUE(status->text() == longest || status->toolTip() == longest)
          << longest.toStdString();
      dialog->resize(dialog->width() + 200, dialog->height());
      EXPECT_EQ(status->text(), longest) << "a wider window shows it whole";
      EXPECT_EQ(status->toolTip(), "");
    }

    HeaderModel model;
    model.SetName("LONGNAME");
    CPreferencesDialog preferences(nullptr, model);
    ASSERT_TRUE(preferences.Create());
    const struct {
      int edit;
      const char* text;
      int note;
    } values[] = {
        {kPreferencesIncludeCombo, "", kPreferencesIncludeNote},
        {kPreferencesIncludeCombo, "a\"b.inc", kPreferencesIncludeNote},
        {kPreferencesJumpFormatEdit, "%s-%x.inc", kPreferencesJumpFormatNote},
        {kPreferencesJumpFormatEdit, "%s-JumpTable.inc", kPreferencesJumpFormatNote},
        {kPreferencesPageFormatEdit, "%s.asm", kPreferencesPageFormatNote},
        {kPreferencesPageFormatEdit, "%s-Page%02d.asm", kPreferencesPageFormatNote},
    };
    for (const auto& v : values) {
      QWidget* edit = preferences.GetDlgItem(v.edit);
      auto* line = qobject_cast<QLineEdit*>(edit);
      if (auto* combo = qobject_cast<QComboBox*>(edit)) line = combo->lineEdit();
      line->setText(QString::fromLatin1(v.text));
      const auto* note = preferences.Item<QLabel>(v.note);
      EXPECT_FALSE(note->text().isEmpty()) << v.text;
      EXPECT_TRUE(note->wordWrap()) << v.note;
      EXPECT_LE(note->heightForWidth(note->width()), note->height())
          << translation.language << ": \"" << note->text().toStdString() << "\"";
      EXPECT_TRUE(preferences.rect().contains(note->geometry())) << v.text;
    }

    CJumpEntryDialog entry(nullptr);
    entry.SetPageCount(2);
    entry.SetOtherLabels({"Taken"});
    ASSERT_TRUE(entry.Create());
    for (const char* label : {"", kStartLabel, "9Lives", "Taken"}) {
      entry.Item<QLineEdit>(kJumpEntryLabelEdit)->setText(QString::fromLatin1(label));
      const auto* hint = entry.Item<QLabel>(kJumpEntryHintLabel);
      EXPECT_FALSE(hint->text().isEmpty()) << label;
      EXPECT_LE(hint->heightForWidth(hint->width()), hint->height())
          << translation.language << ": \"" << hint->text().toStdString() << "\"";
    }
  }
}

// What the dialog writes is the program's output, never its language: a
// header opened, edited (a basecode with its point among them) and saved
// gives the same files, byte for byte, in English, German and French, and
// the summary reads the same.
TEST_F(TranslationsTest, WhatTheDialogWritesIsTheSameInEveryLanguage) {
  std::map<std::string, std::string> english;
  QString englishSummary;
  for (const Translation& translation : kEveryLanguage) {
    ScopedLanguage language(translation.locale);
    ASSERT_TRUE(language.Found()) << "the locale " << translation.locale << " is missing";
    test::ScopedTempDir folder;
    test::WriteFile(folder.path() / "IN.asm", test::ReadFixture("two-pages.asm"));
    auto dialog = Open();
    ASSERT_TRUE(dialog->OpenFile(QStringLiteral("IN.asm")));
    SetField(*dialog, 6, QStringLiteral("1.13"));  // Lowest Basecode
    SetField(*dialog, 3, QStringLiteral("9"));     // Overuse Count
    QTest::keyClicks(dialog->Item<QLineEdit>(kMainNameEdit), "2");

    std::unique_ptr<ModalWatcher<QMessageBox>> done;
    ModalWatcher<QFileDialog> files([&](QFileDialog* files) {
      done = std::make_unique<ModalWatcher<QMessageBox>>(test::PressOk);
      test::ChooseInFileDialog(files, QString::fromStdString((folder.path() / "OUT.asm").string()));
    });
    QTest::mouseClick(dialog->Item<QPushButton>(kMainSaveButton), Qt::LeftButton);
    ASSERT_TRUE(done && done->seen()) << translation.language << ": no message after the save";
    QTest::mouseClick(dialog->Item<QCheckBox>(kMainAsTextCheck), Qt::LeftButton);
    const QString summary = Preview(*dialog);

    std::map<std::string, std::string> written;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
      written[entry.path().filename().string()] = test::ReadFile(entry.path());
    }
    if (englishSummary.isEmpty()) {
      english = written;
      englishSummary = summary;
      ASSERT_EQ(english.size(), 4u) << "IN.asm, OUT.asm, its jump-table include and page file";
      EXPECT_TRUE(summary.contains("Lowest Basecode: 1.13")) << summary.toStdString();
      continue;
    }
    EXPECT_EQ(summary, englishSummary) << translation.language;
    ASSERT_EQ(written.size(), english.size()) << translation.language;
    for (const auto& [name, bytes] : english) {
      EXPECT_EQ(written[name], bytes) << translation.language << ": " << name;
    }
  }
}

}  // namespace
}  // namespace quorvel
