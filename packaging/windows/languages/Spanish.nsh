; The installer's and uninstaller's Spanish.
!insertmacro MUI_LANGUAGE "Spanish"
LangString CalvoraRunning ${LANG_SPANISH} "${PRODUCT} se está ejecutando. Ciérrelo y elija «Reintentar»."
LangString CalvoraEarlierFailed ${LANG_SPANISH} "No se pudo quitar la instalación anterior en $R9."
LangString CalvoraNotRemoved ${LANG_SPANISH} "No se pudieron quitar algunos archivos de $INSTDIR. Cierre ${PRODUCT} y vuelva a desinstalar."
