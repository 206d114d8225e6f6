; The installer's and uninstaller's Polish.
!insertmacro MUI_LANGUAGE "Polish"
LangString CalvoraRunning ${LANG_POLISH} "Program ${PRODUCT} jest uruchomiony. Zamknij go, a następnie wybierz „Ponów próbę”."
LangString CalvoraEarlierFailed ${LANG_POLISH} "Nie można usunąć poprzedniej instalacji w $R9."
LangString CalvoraNotRemoved ${LANG_POLISH} "Nie można usunąć niektórych plików w $INSTDIR. Zamknij program ${PRODUCT} i odinstaluj go ponownie."
