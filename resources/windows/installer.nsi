; The Windows installer. By default it installs for the current user, without
; elevation, into the user's programs folder; with /AllUsers (the NSIS
; MultiUser switch, /CurrentUser being the default) it installs for every user
; of the machine into Program Files, with the Start-menu shortcut among the
; common programs and the entry in Apps & features under HKLM. /S installs and
; uninstalls silently, /D=<folder> (last) chooses another folder. A setup.exe
; run over an install of its kind, of any version, replaces it in place.
;   makensis -DVERSION=1.0.0 -DPUBLISHER=<name> -DSTAGE=<folder with the shipped files> -DOUTFILE=<setup.exe> installer.nsi
; with -DSIGNER=<scripts/lib/authenticode-sign.sh> the uninstaller is signed
; with the key that the environment names.
; A 64-bit installer for the 64-bit program: it runs wherever the program can.
Target amd64-unicode
SetCompressor /SOLID lzma

!include LogicLib.nsh
!include FileFunc.nsh

!define NAME "Numerant"
!define UNINSTALL_LIST "Software\Microsoft\Windows\CurrentVersion\Uninstall"
!define UNINSTALL_KEY "${UNINSTALL_LIST}\${NAME}"
; ERROR_ELEVATION_REQUIRED, for a deployment tool that ran us unelevated.
!define EXIT_ELEVATION_REQUIRED 740

Name "${NAME} ${VERSION}"
!ifdef SIGNER
  ; The uninstaller is signed as it is made, before it is packed into the
  ; installer; WriteUninstaller then writes the signed one.
  !uninstfinalize '"${SIGNER}" "%1" "%1"' = 0
!endif
OutFile "${OUTFILE}"
; Asking for more would make UAC prompt administrators even for the per-user
; install; the all-users one asks for itself (ElevateForAllUsers).
RequestExecutionLevel user
; No InstallDir: .onInit chooses the folder for the install mode, and an
; $INSTDIR already set there can only have come from /D=.

Var AllUsers

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; Program Files and HKLM need an elevated administrator. Run interactively
; without one, the program starts itself again through UAC with the same
; arguments; a silent run cannot ask, so it fails with an exit code that the
; deployment tool sees.
!macro ElevateForAllUsers ARGUMENTS WHAT
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 != "Admin"
    ${IfNot} ${Silent}
      ClearErrors
      ExecShell "runas" "$EXEPATH" '${ARGUMENTS}'
      ${IfNot} ${Errors}
        Quit
      ${EndIf}
    ${EndIf}
    MessageBox MB_OK|MB_ICONSTOP "${WHAT} ${NAME} for all users needs administrator rights: run it as an administrator." /SD IDOK
    SetErrorLevel ${EXIT_ELEVATION_REQUIRED}
    Quit
  ${EndIf}
!macroend

Function .onInit
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/AllUsers" $R1
  ${If} ${Errors}
    StrCpy $AllUsers 0
    SetShellVarContext current
  ${Else}
    StrCpy $AllUsers 1
    !insertmacro ElevateForAllUsers "$R0" "Installing"
    SetShellVarContext all
  ${EndIf}

  ${If} $INSTDIR == ""
    ; A reinstall goes where the same kind of install went before.
    ReadRegStr $INSTDIR SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${EndIf}
  ${If} $INSTDIR == ""
  ${AndIf} $AllUsers == 1
    StrCpy $INSTDIR "$PROGRAMFILES64\${NAME}"
  ${ElseIf} $INSTDIR == ""
    StrCpy $INSTDIR "$LOCALAPPDATA\Programs\${NAME}"
  ${EndIf}
FunctionEnd

Section
  SetOutPath "$INSTDIR"
  File "${STAGE}/numerant.exe"
  File "${STAGE}/README.txt"
  File "${STAGE}/LICENSE.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The program's own first icon group is the shortcut's icon. $SMPROGRAMS is
  ; the user's or the common programs folder, after the shell context.
  CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\numerant.exe" "" "$INSTDIR\numerant.exe" 0

  ; SHCTX is HKCU or HKLM, after the same context. A new user's HKCU has no
  ; list of uninstall entries yet; the entry says whether this install made
  ; it, for the uninstall to remove it too.
  ClearErrors
  EnumRegKey $0 SHCTX "${UNINSTALL_LIST}" 0
  ${If} ${Errors}
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "MadeUninstallList" 1
  ${EndIf}
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\numerant.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  ; Run as it is, the uninstaller copies itself away and returns at once,
  ; before it has removed anything; a deployment tool that runs the quiet
  ; command waits for the removal, so it runs the uninstaller in place (_?=,
  ; last and unquoted), which cannot delete itself and its folder.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Function un.onInit
  ; The uninstaller needs no switch: it is the all-users one if it sits in the
  ; folder that the all-users entry names (compared in short form, which
  ; either path may have been given in).
  StrCpy $AllUsers 0
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
    GetFullPathName /SHORT $1 "$0"
    GetFullPathName /SHORT $2 "$INSTDIR"
    ${If} $1 == $2
      StrCpy $AllUsers 1
    ${EndIf}
  ${EndIf}

  ${If} $AllUsers == 1
    ; This is the copy in the temporary folder: started again, it must be
    ; told where the install is, as the original told it.
    ${GetParameters} $R0
    !insertmacro ElevateForAllUsers "$R0 _?=$INSTDIR" "Uninstalling"
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
FunctionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\${NAME}.lnk"
  Delete "$INSTDIR\numerant.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  ; Both stay when the uninstaller runs in place, from this file.
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ${If} $AllUsers == 0
    ; The user's programs folder goes too if this install made it and nothing
    ; else uses it.
    RMDir "$LOCALAPPDATA\Programs"
  ${EndIf}
  ReadRegDWORD $0 SHCTX "${UNINSTALL_KEY}" "MadeUninstallList"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ${If} $0 == 1
    DeleteRegKey /ifempty SHCTX "${UNINSTALL_LIST}"
  ${EndIf}
SectionEnd
