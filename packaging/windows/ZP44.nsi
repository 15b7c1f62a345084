; The Windows installer of ZP44, built by scripts/release/make-installer.sh with Debian's makensis:
;   makensis -DVERSION=x.y.z -DVST3_BUNDLE=<ZP44.vst3> -DVST2_LIBRARY=<ZP44.dll> -DCLAP_MODULE=<ZP44.clap>
;            -DWEBSITE=<maker's address> -DOUTFILE=<setup.exe> ZP44.nsi
; The VST3 bundle and the CLAP module go where every VST3 or CLAP host looks, the common VST3 and
; CLAP folders; the VST 2.4 library has no such folder, so the user picks one (remembered for the
; next update). /S installs silently and /D=<folder>, last on the command line, names the VST 2.4
; folder.
; It removes only what it created: its files, and a plug-in folder only when it made that folder
; and nothing else is left in it. Folders the user or other installers made stay.
; A 64-bit installer: the plug-ins are 64-bit only, and it runs where no 32-bit layer is.
Target amd64-unicode
SetCompressor /SOLID lzma
; The three modules are mostly the same bytes (the shared code and artwork): a dictionary that spans
; them stores those once, a third of the size the default 8 MB gives.
SetCompressorDictSize 64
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
!define CLAP_DIR "$COMMONFILES64\CLAP"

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

!define MUI_DIRECTORYPAGE_TEXT_TOP "The VST3 plug-in goes into ${VST3_DIR} and the CLAP plug-in into ${CLAP_DIR}, where every VST3 or CLAP host finds them.$\r$\n$\r$\nChoose the folder your host scans for VST 2.4 plug-ins; ZP44.dll goes there."
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "VST 2.4 plug-in folder"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; Sets VAR to 1 when this installer makes FOLDER, or an earlier run of it made it (the registry's
; value NAME says so), else to 0: the uninstaller removes only such a folder.
!macro FolderMadeHere VAR FOLDER NAME
    ReadRegDWORD ${VAR} HKLM "${SETTINGS_KEY}" "${NAME}"
    ${IfNot} ${FileExists} "${FOLDER}\*.*"
        StrCpy ${VAR} 1
    ${EndIf}
    IntOp ${VAR} ${VAR} + 0
!macroend

Section "Install" SectionInstall
    ; An update into another VST 2.4 folder leaves no copy in the old one, and that folder only
    ; goes when this installer made it. $1 says whether it made the one it installs into.
    ReadRegStr $0 HKLM "${SETTINGS_KEY}" "VST2Folder"
    ReadRegDWORD $1 HKLM "${SETTINGS_KEY}" "VST2FolderCreated"
    ${If} $0 != $INSTDIR
        ${If} $0 != ""
            Delete "$0\${PRODUCT}.dll"
            ${If} $1 = 1
                RMDir "$0"
            ${EndIf}
        ${EndIf}
        StrCpy $1 1
        ${If} ${FileExists} "$INSTDIR\*.*"
            StrCpy $1 0
        ${EndIf}
    ${EndIf}
    IntOp $1 $1 + 0

    ; The common VST3 and CLAP folders likewise, when they were not there before the first installation.
    !insertmacro FolderMadeHere $2 "${VST3_DIR}" "VST3FolderCreated"
    !insertmacro FolderMadeHere $4 "${CLAP_DIR}" "CLAPFolderCreated"

    ; The bundle is replaced whole, so no file of an older version stays inside it.
    RMDir /r "${VST3_DIR}\${PRODUCT}.vst3"
    SetOutPath "${VST3_DIR}"
    File /r "${VST3_BUNDLE}"

    SetOutPath "${CLAP_DIR}"
    File "${CLAP_MODULE}"

    SetOutPath "$INSTDIR"
    File "${VST2_LIBRARY}"

    CreateDirectory "${UNINSTALLER_DIR}"
    WriteUninstaller "${UNINSTALLER}"
    WriteRegStr HKLM "${SETTINGS_KEY}" "VST2Folder" "$INSTDIR"
    WriteRegDWORD HKLM "${SETTINGS_KEY}" "VST2FolderCreated" $1
    WriteRegDWORD HKLM "${SETTINGS_KEY}" "VST3FolderCreated" $2
    WriteRegDWORD HKLM "${SETTINGS_KEY}" "CLAPFolderCreated" $4
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${COMPANY}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" '"${UNINSTALLER}",0'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "${WEBSITE}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"${UNINSTALLER}"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"${UNINSTALLER}" /S'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "${UNINSTALLER_DIR}"
    ; In KiB, as Windows' list of programs reads it: what this section installs.
    SectionGetSize ${SectionInstall} $3
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $3
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    ReadRegStr $0 HKLM "${SETTINGS_KEY}" "VST2Folder"
    ReadRegDWORD $1 HKLM "${SETTINGS_KEY}" "VST2FolderCreated"
    ReadRegDWORD $2 HKLM "${SETTINGS_KEY}" "VST3FolderCreated"
    ReadRegDWORD $4 HKLM "${SETTINGS_KEY}" "CLAPFolderCreated"
    ${If} $0 != ""
        Delete "$0\${PRODUCT}.dll"
        ${If} $1 = 1
            RMDir "$0"
        ${EndIf}
    ${EndIf}
    RMDir /r "${VST3_DIR}\${PRODUCT}.vst3"
    ${If} $2 = 1
        RMDir "${VST3_DIR}"
    ${EndIf}
    Delete "${CLAP_DIR}\${PRODUCT}.clap"
    ${If} $4 = 1
        RMDir "${CLAP_DIR}"
    ${EndIf}

    Delete "${UNINSTALLER}"
    RMDir "${UNINSTALLER_DIR}"
    RMDir "$PROGRAMFILES64\${COMPANY}"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    DeleteRegKey HKLM "${SETTINGS_KEY}"
    DeleteRegKey /ifempty HKLM "Software\${COMPANY}"
SectionEnd
