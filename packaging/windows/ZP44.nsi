; The Windows installer of ZP44, built by scripts/release/make-installer.sh with Debian's makensis:
;   makensis -DVERSION=x.y.z -DVST3_BUNDLE=<ZP44.vst3> -DVST2_LIBRARY=<ZP44.dll> -DOUTFILE=<setup.exe> ZP44.nsi
; The VST3 bundle goes where every VST3 host looks, the common VST3 folder; the VST 2.4 library
; has no such folder, so the user picks one (remembered for the next update). /S installs
; silently and /D=<folder>, last on the command line, names the VST 2.4 folder.
; A 64-bit installer: the plug-ins are 64-bit only, and it runs where no 32-bit layer is.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include MUI2.nsh
!include LogicLib.nsh

!define PRODUCT "ZP44"
!define COMPANY "Belmaris"
!define SETTINGS_KEY "Software\${COMPANY}\${PRODUCT}"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define UNINSTALLER_DIR "$PROGRAMFILES64\${COMPANY}\${PRODUCT}"
!define UNINSTALLER "${UNINSTALLER_DIR}\Uninstall ${PRODUCT}.exe"
!define VST3_DIR "$COMMONFILES64\VST3"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\VSTPlugins"
InstallDirRegKey HKLM "${SETTINGS_KEY}" "VST2Folder"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "CompanyName" "${COMPANY}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright ${COMPANY}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"

!define MUI_DIRECTORYPAGE_TEXT_TOP "The VST3 plug-in goes into ${VST3_DIR}, where every VST3 host finds it.$\r$\n$\r$\nChoose the folder your host scans for VST 2.4 plug-ins; ZP44.dll goes there."
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "VST 2.4 plug-in folder"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Section "Install"
    ; An update into another VST 2.4 folder leaves no copy in the old one.
    ReadRegStr $0 HKLM "${SETTINGS_KEY}" "VST2Folder"
    ${If} $0 != ""
    ${AndIf} $0 != $INSTDIR
        Delete "$0\${PRODUCT}.dll"
        RMDir "$0"
    ${EndIf}

    ; The bundle is replaced whole, so no file of an older version stays inside it.
    RMDir /r "${VST3_DIR}\${PRODUCT}.vst3"
    SetOutPath "${VST3_DIR}"
    File /r "${VST3_BUNDLE}"

    SetOutPath "$INSTDIR"
    File "${VST2_LIBRARY}"

    CreateDirectory "${UNINSTALLER_DIR}"
    WriteUninstaller "${UNINSTALLER}"
    WriteRegStr HKLM "${SETTINGS_KEY}" "VST2Folder" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${COMPANY}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"${UNINSTALLER}"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"${UNINSTALLER}" /S'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "${UNINSTALLER_DIR}"
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    ReadRegStr $0 HKLM "${SETTINGS_KEY}" "VST2Folder"
    ${If} $0 != ""
        Delete "$0\${PRODUCT}.dll"
        RMDir "$0"
    ${EndIf}
    RMDir /r "${VST3_DIR}\${PRODUCT}.vst3"
    ; Shared folders go only when nothing else is left in them.
    RMDir "${VST3_DIR}"

    Delete "${UNINSTALLER}"
    RMDir "${UNINSTALLER_DIR}"
    RMDir "$PROGRAMFILES64\${COMPANY}"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    DeleteRegKey HKLM "${SETTINGS_KEY}"
    DeleteRegKey /ifempty HKLM "Software\${COMPANY}"
SectionEnd
