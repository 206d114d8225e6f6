; The installer's and uninstaller's Italian.
!insertmacro MUI_LANGUAGE "Italian"
LangString CalvoraRunning ${LANG_ITALIAN} "${PRODUCT} è in esecuzione. Chiudilo, quindi scegli «Riprova»."
LangString CalvoraEarlierFailed ${LANG_ITALIAN} "Impossibile rimuovere l’installazione precedente in $R9."
LangString CalvoraNotRemoved ${LANG_ITALIAN} "Impossibile rimuovere alcuni file in $INSTDIR. Chiudi ${PRODUCT} e disinstalla di nuovo."
