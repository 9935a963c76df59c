; The Windows installer of padarray, made by scripts/windows.sh with makensis:
;   makensis -DVERSION=1.0.0 -DSTAGE=<the folder the zip holds> -DOUTFILE=<setup.exe> padarray.nsi
; It installs that folder for all users, adds a Start-menu entry for the
; window, offers to put padarray-batch on the PATH, and registers an
; uninstaller where Windows lists installed programs. Silently:
;   padarray-<version>-setup.exe /S [/PATH] [/D=C:\folder]
; A 64-bit installer, as the programs are: it runs where they run, and under
; wine64 alone.
Target amd64-unicode
SetCompressor /SOLID lzma

!include "FileFunc.nsh"
!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "Sections.nsh"
!include "StrFunc.nsh"
!include "WinMessages.nsh"
!include "x64.nsh"

${StrStr}
${UnStrRep}

!define PRODUCT "padarray"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define ENVIRONMENT_KEY "SYSTEM\CurrentControlSet\Control\Session Manager\Environment"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
ShowInstDetails show

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "The padarray developers"
VIAddVersionKey /LANG=1033 "LegalCopyright" "MIT License"

!define MUI_ICON "padarray.ico"
!define MUI_UNICON "padarray.ico"
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\padarray.exe"
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Section "padarray and padarray-batch" SectionPrograms
    SectionIn RO
    SetOutPath "$INSTDIR"
    File /r "${STAGE}\*.*"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} ${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The padarray developers"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\padarray.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Start-menu entry for the window" SectionStartMenu
    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\padarray.exe"
SectionEnd

; The system's PATH gets the folder that holds padarray-batch and the two
; DLLs it needs. A PATH too long for this installer to read whole is left
; alone rather than cut.
Section /o "Put padarray-batch on the PATH" SectionPath
    ReadRegStr $0 HKLM "${ENVIRONMENT_KEY}" "Path"
    StrLen $1 "$0;$INSTDIR\command"
    ${If} $1 >= ${NSIS_MAX_STRLEN}
        MessageBox MB_ICONEXCLAMATION "The PATH is too long to change here; add $INSTDIR\command to it by hand."
        Return
    ${EndIf}
    ${StrStr} $2 "$0;" "$INSTDIR\command;"
    ${If} $2 == ""
        ${If} $0 == ""
            StrCpy $0 "$INSTDIR\command"
        ${Else}
            StrCpy $0 "$0;$INSTDIR\command"
        ${EndIf}
        WriteRegExpandStr HKLM "${ENVIRONMENT_KEY}" "Path" "$0"
        SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
    ${EndIf}
    ; The entry as written, for the uninstaller to take out again.
    WriteRegStr HKLM "${UNINSTALL_KEY}" "PathEntry" "$INSTDIR\command"
SectionEnd

Section "Uninstall"
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "PathEntry"
    ${If} $0 != ""
        ReadRegStr $1 HKLM "${ENVIRONMENT_KEY}" "Path"
        StrLen $3 $1
        IntOp $4 ${NSIS_MAX_STRLEN} - 1
        ${If} $3 >= $4
            MessageBox MB_ICONEXCLAMATION "The PATH is too long to change here; remove $0 from it by hand."
            StrCpy $1 ""
        ${EndIf}
        ${UnStrRep} $2 "$1" ";$0" ""
        ${UnStrRep} $2 "$2" "$0;" ""
        ${If} $2 == $0
            StrCpy $2 ""
        ${EndIf}
        ${If} $2 != $1
            WriteRegExpandStr HKLM "${ENVIRONMENT_KEY}" "Path" "$2"
            SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
        ${EndIf}
    ${EndIf}
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    RMDir /r "$INSTDIR\platforms"
    RMDir /r "$INSTDIR\styles"
    RMDir /r "$INSTDIR\licences"
    RMDir /r "$INSTDIR\command"
    Delete "$INSTDIR\*.dll"
    Delete "$INSTDIR\padarray.exe"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

; After the sections, whose indices it uses.
Function .onInit
    ${IfNot} ${RunningX64}
        MessageBox MB_ICONSTOP "${PRODUCT} needs 64-bit Windows."
        Abort
    ${EndIf}
    SetRegView 64
    SetShellVarContext all
    ; /PATH chooses the PATH, also for a silent install (/S).
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/PATH" $1
    ${IfNot} ${Errors}
        !insertmacro SelectSection ${SectionPath}
    ${EndIf}
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd
