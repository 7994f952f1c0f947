// The settings in the Windows registry, where the earlier Windows program
// kept them: string values under HKEY_CURRENT_USER\Software\Calmora\quorvel,
// subkey Settings. The test process's HKEY_CURRENT_USER is its own
// (SettingsLocation.h). Values are put there and read back with the
// registry's own functions, as that program and regedit write them.

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <QCoreApplication>

#include "settings/Settings.h"

namespace quorvel {
namespace {

constexpr const wchar_t* kMakerKey = L"Software\\Calmora";
constexpr const wchar_t* kSettingsKey = L"Software\\Calmora\\quorvel\\Settings";

// Latin-1 bytes as the UTF-16 text the registry holds.
std::wstring Wide(const std::string& text) {
  std::wstring wide;
  for (const char c : text) wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
  return wide;
}

void ClearStore() { RegDeleteTreeW(HKEY_CURRENT_USER, kMakerKey); }

void PutValue(const wchar_t* key, const wchar_t* name, const std::wstring& text) {
  HKEY handle = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle,
                            nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExW(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                           static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))),
            ERROR_SUCCESS);
  RegCloseKey(handle);
}

// A value of the Settings key: its type and its text; nullopt when absent.
struct Value {
  DWORD type = 0;
  std::wstring text;
};
std::optional<Value> GetValue(const wchar_t* name) {
  HKEY handle = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  Value value;
  wchar_t buffer[1024] = {};
  DWORD size = sizeof buffer - sizeof(wchar_t);
  const LSTATUS status = RegQueryValueExW(handle, name, nullptr, &value.type,
                                          reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(handle);
  if (status != ERROR_SUCCESS) return std::nullopt;
  value.text.assign(buffer, size / sizeof(wchar_t));
  while (!value.text.empty() && value.text.back() == L'\0') value.text.pop_back();
  return value;
}

// How many values the Settings key holds; 0 when it is absent.
DWORD ValueCount() {
  HKEY handle = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS) {
    return 0;
  }
  DWORD count = 0;
  RegQueryInfoKeyW(handle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr,
                   nullptr, nullptr, nullptr);
  RegCloseKey(handle);
  return count;
}

// What the earlier program left reaches the schema as it reads every store:
// texts exactly as stored (what the settings file would quote or escape
// included), Latin-1 ones too; one with a character Latin-1 lacks counts as
// absent and is listed; the key as the Developer Key field takes a typed
// one; other sections and other programs' keys are not read.
TEST(SettingsRegistryTest, ValuesTheEarlierProgramLeftCarryOver) {
  ClearStore();
  PutValue(kSettingsKey, L"IncludeFile", L" ..\\inc\\ovalin, v2;x.inc");
  PutValue(kSettingsKey, L"MPIFormat", L"%s-\u20AC.inc");
  PutValue(kSettingsKey, L"PageFormat", L"%s_P%02d-\u00E9.s");
  PutValue(kSettingsKey, L"LastDevKey", L"1a2b3c4");
  PutValue(L"Software\\Calmora\\quorvel\\Other", L"IncludeFile", L"other.inc");
  PutValue(L"Software\\Calmora\\other\\Settings", L"IncludeFile", L"other.inc");
  const Settings read = ReadSettings();
  EXPECT_EQ(read.includeFile, " ..\\inc\\ovalin, v2;x.inc");
  EXPECT_EQ(read.jumpTableFileFormat, kDefaultJumpTableFileFormat);
  EXPECT_EQ(read.pageFileFormat, "%s_P%02d-\xE9.s");
  EXPECT_EQ(read.lastDevKey, "1A2B3");
  ASSERT_EQ(read.ignored.size(), 1u);
  EXPECT_EQ(read.ignored[0].key, "MPIFormat");
  EXPECT_EQ(read.ignored[0].reason, "it holds a character beyond Latin-1 (U+20AC)");

  ClearStore();
  PutValue(L"Software\\Calmora\\quorvel\\Other", L"IncludeFile", L"other.inc");
  EXPECT_EQ(ReadSettings(), Settings()) << "only section Settings counts";
  ClearStore();
}

// Whatever the running program is called: string values (REG_SZ), exactly
// as typed, only those that changed; reading writes none.
TEST(SettingsRegistryTest, WritesAreStringValuesOfTheSettingsKey) {
  ClearStore();
  QCoreApplication::setOrganizationName(QStringLiteral("Elsewhere"));
  QCoreApplication::setApplicationName(QStringLiteral("quorvel-renamed"));
  const Settings stored = ReadSettings();
  EXPECT_EQ(stored, Settings());
  EXPECT_EQ(ValueCount(), 0u) << "reading writes no default";

  Preferences edited = stored;
  edited.includeFile = "..\\inc\\zentrix-\xE9.inc";
  edited.pageFileFormat = "  %s;P%02d,\"x\".asm";
  ASSERT_TRUE(WriteChangedPreferences(stored, edited));
  ASSERT_TRUE(WriteLastDevKey("01AB"));
  EXPECT_EQ(ValueCount(), 3u) << "an unchanged value stays unwritten";
  const struct {
    const wchar_t* name;
    std::string text;
  } cases[] = {{L"IncludeFile", edited.includeFile},
               {L"PageFormat", edited.pageFileFormat},
               {L"LastDevKey", "01AB"}};
  for (const auto& c : cases) {
    const std::optional<Value> value = GetValue(c.name);
    ASSERT_TRUE(value.has_value()) << c.text;
    EXPECT_EQ(value->type, static_cast<DWORD>(REG_SZ)) << c.text;
    EXPECT_TRUE(value->text == Wide(c.text)) << c.text;
  }
  EXPECT_FALSE(GetValue(L"MPIFormat").has_value());
  ClearStore();
}

}  // namespace
}  // namespace quorvel
