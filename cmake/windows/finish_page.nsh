; The installer's finish page: "Run Tarn" (ticked) starts the window, "Show Readme" opens the
; read-me. Both go through Explorer, so that they run as the user who installed and not with the
; installer's administrator rights. A silent install shows no page, so it starts nothing.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Run Tarn"
!define MUI_FINISHPAGE_RUN_FUNCTION TarnRun
!define MUI_FINISHPAGE_SHOWREADME
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Show Readme"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!define MUI_FINISHPAGE_SHOWREADME_FUNCTION TarnShowReadme

Function TarnRun
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\tarn.exe"'
FunctionEnd

Function TarnShowReadme
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\README.txt"'
FunctionEnd
