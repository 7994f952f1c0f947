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

; The keys and the folder above Quorvel's own that a registry or a profile
; may lack, and that the install then makes: made.ini in the program's
; folder names those it made, which the uninstaller removes again when
; nothing else is in them, and only those.
!define MADE "$INSTDIR\made.ini"
!macro NoteKeyToMake NAME KEY
  ClearErrors
  EnumRegKey $0 SHCTX "${KEY}" 0
  ${If} ${Errors}
    WriteINIStr "${MADE}" "keys" "${NAME}" "${KEY}"
  ${EndIf}
!macroend
!macro RemoveKeyMade NAME
  ReadINIStr $0 "${MADE}" "keys" "${NAME}"
  ${If} $0 != ""
    DeleteRegKey /ifempty /ifnovalues SHCTX "$0"
  ${EndIf}
!macroend

Section "Quorvel" SecProgram
  SectionIn RO
  ${GetParent} "$INSTDIR" $1
  StrCpy $2 ""
  ${IfNot} ${FileExists} "$1\*.*"
    StrCpy $2 "made"
  ${EndIf}
  SetOutPath "$INSTDIR"
  ${If} $2 == "made"
    WriteINIStr "${MADE}" "folders" "parent" "$1"
  ${EndIf}
  !insertmacro NoteKeyToMake classes "Software\Classes"
  !insertmacro NoteKeyToMake asm "Software\Classes\.asm"
  !insertmacro NoteKeyToMake openWith "Software\Classes\.asm\OpenWithProgids"
  !insertmacro NoteKeyToMake applications "Software\Classes\Applications"
  !insertmacro NoteKeyToMake uninstall "Software\Microsoft\Windows\CurrentVersion\Uninstall"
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

  Delete "$SMPROGRAMS\${NAME}.lnk"

  DeleteRegKey SHCTX "Software\Classes\Applications\quorvel.exe"
  DeleteRegKey SHCTX "Software\Classes\${PROGID}"
  DeleteRegValue SHCTX "Software\Classes\.asm\OpenWithProgids" "${PROGID}"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  !insertmacro RemoveKeyMade openWith
  !insertmacro RemoveKeyMade asm
  !insertmacro RemoveKeyMade applications
  !insertmacro RemoveKeyMade classes
  !insertmacro RemoveKeyMade uninstall
  ReadINIStr $1 "${MADE}" "folders" "parent"
  Delete "${MADE}"
  RMDir "$INSTDIR"  ; only when empty: a file the user put there stays
  ${If} $1 != ""
    RMDir "$1"
  ${EndIf}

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
