; The installer's and uninstaller's German.
!insertmacro MUI_LANGUAGE "German"
LangString CalvoraRunning ${LANG_GERMAN} "${PRODUCT} läuft. Schließen Sie es und wählen Sie dann „Wiederholen“."
LangString CalvoraEarlierFailed ${LANG_GERMAN} "Die frühere Installation in $R9 ließ sich nicht entfernen."
LangString CalvoraNotRemoved ${LANG_GERMAN} "Einige Dateien in $INSTDIR ließen sich nicht entfernen. Schließen Sie ${PRODUCT} und deinstallieren Sie erneut."
