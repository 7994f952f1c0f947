; The Windows installer of Quorvel, built with NSIS by windows/package.sh:
;
;   makensis -DVERSION=1.0.0 -DFILES=files.nsh -DOUTFILE=quorvel-1.0.0-setup.exe
;            -DICON=quorvel.ico windows/installer.nsi
;
; FILES lists the program folder as it is installed (the programs, their
; DLLs and plugins, the licences), written by package.sh: included once with
; FILES_INSTALL defined, it installs them (File), once with FILES_UNINSTALL,
; it removes them (Delete), so that the uninstaller removes what this put
; there and nothing a user keeps in the same folder.
;
; Per machine (Program Files, for every user, administrators only) or per user
; (%LOCALAPPDATA%\Programs, no administrator needed), chosen on the first page
; or with /AllUsers or /CurrentUser; /S installs silently, per machine when
; allowed. It adds:
;   - the Start menu entry Quorvel,
;   - Quorvel to "Open with" of .asm files (OpenWithProgids and
;     Applications\quorvel.exe), without taking over the program .asm files
;     open with,
;   - the entry in Settings > Apps (Uninstall), whose uninstaller removes all
;     of that again.
; The user's own settings (HKCU\Software\Calmora\quorvel) stay unless the
; uninstaller's "Your settings" is ticked (silently: /RemoveSettings): they are
; the user's, not the installer's, and a later installation finds them.

Unicode true
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma

!ifndef VERSION | FILES | OUTFILE | ICON
  !error "define VERSION, FILES, OUTFILE and ICON (see the head of this file)"
!endif

!define NAME "Quorvel"
!define PUBLISHER "The Quorvel developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorvel"
!define PROGID "Quorvel.asm"
!define SETTINGS_KEY "Software\Calmora\quorvel"

Name "${NAME}"
OutFile "${OUTFILE}"
BrandingText "${NAME} ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 ProductName "${NAME}"
VIAddVersionKey /LANG=1033 ProductVersion "${VERSION}"
VIAddVersionKey /LANG=1033 FileVersion "${VERSION}"
VIAddVersionKey /LANG=1033 FileDescription "${NAME} ${VERSION} Setup"
VIAddVersionKey /LANG=1033 CompanyName "${PUBLISHER}"
VIAddVersionKey /LANG=1033 LegalCopyright "${PUBLISHER}"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${NAME}"
; A second installation goes where the first went, in the first's mode.
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include Sections.nsh
!include x64.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!define MUI_COMPONENTSPAGE_TEXT_TOP "Quorvel's files, its Start menu entry and its place in $\"Open with$\" are removed. Tick $\"Your settings$\" to remove your settings too."
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_OK|MB_ICONSTOP "Quorvel ${VERSION} runs on 64-bit Windows only."
    Abort
  ${EndIf}
  SetRegView 64
  !insertmacro MULTIUSER_INIT
FunctionEnd

Section "Quorvel" SecProgram
  SectionIn RO
  SetOutPath "$INSTDIR"
  !define FILES_INSTALL
  !include "${FILES}"
  !undef FILES_INSTALL
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\quorvel.exe" "" "$INSTDIR\quorvel.exe" 0 \
    SW_SHOWNORMAL "" "Fills in the application header of a Zentrix or Ovalin ROM application"

  ; "Open with" for .asm files: the program under Applications, and its own
  ; file type named in the extension's OpenWithProgids. The default program
  ; of .asm files stays the user's.
  WriteRegStr SHCTX "Software\Classes\Applications\quorvel.exe" "FriendlyAppName" "${NAME}"
  WriteRegStr SHCTX "Software\Classes\Applications\quorvel.exe\SupportedTypes" ".asm" ""
  WriteRegStr SHCTX "Software\Classes\Applications\quorvel.exe\DefaultIcon" "" "$INSTDIR\quorvel.exe,0"
  WriteRegStr SHCTX "Software\Classes\Applications\quorvel.exe\shell\open\command" "" \
    '"$INSTDIR\quorvel.exe" "%1"'
  WriteRegStr SHCTX "Software\Classes\${PROGID}" "" "Assembly source"
  WriteRegStr SHCTX "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\quorvel.exe,0"
  WriteRegStr SHCTX "Software\Classes\${PROGID}\shell\open" "FriendlyAppName" "${NAME}"
  WriteRegStr SHCTX "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\quorvel.exe" "%1"'
  WriteRegNone SHCTX "Software\Classes\.asm\OpenWithProgids" "${PROGID}"

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quorvel.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0

  ; Explorer reads the file types again.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd


Section "un.Quorvel" UnSecProgram
  SectionIn RO
  !define FILES_UNINSTALL
  !include "${FILES}"
  !undef FILES_UNINSTALL
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"  ; only when empty: a file the user put there stays
  ; The user's own program folder, which a per-user install may have made;
  ; also only when empty.
  ${If} $MultiUser.InstallMode == CurrentUser
    RMDir "$LOCALAPPDATA\Programs"
  ${EndIf}

  Delete "$SMPROGRAMS\${NAME}.lnk"

  DeleteRegKey SHCTX "Software\Classes\Applications\quorvel.exe"
  DeleteRegKey SHCTX "Software\Classes\${PROGID}"
  DeleteRegValue SHCTX "Software\Classes\.asm\OpenWithProgids" "${PROGID}"
  ; The extension's keys only when nothing else is in them.
  DeleteRegKey /ifempty /ifnovalues SHCTX "Software\Classes\.asm\OpenWithProgids"
  DeleteRegKey /ifempty /ifnovalues SHCTX "Software\Classes\.asm"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"

  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section /o "un.Your settings" UnSecSettings
  DeleteRegKey HKCU "${SETTINGS_KEY}"
  DeleteRegKey /ifempty /ifnovalues HKCU "Software\Calmora"
SectionEnd

; After the sections, whose numbers it uses.
Function un.onInit
  SetRegView 64
  !insertmacro MULTIUSER_UNINIT
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/RemoveSettings" $1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${UnSecSettings}
  ${EndIf}
FunctionEnd

!insertmacro MUI_UNFUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${UnSecProgram} "Quorvel's programs, Start menu entry and file types."
  !insertmacro MUI_DESCRIPTION_TEXT ${UnSecSettings} "Your settings: the include file, the file-name formats and the last developer key."
!insertmacro MUI_UNFUNCTION_DESCRIPTION_END
