; The installer's and uninstaller's English, and their language when Windows'
; display language has no file here (calvora.nsi loads this one first).
!ifndef CALVORA_LANGUAGE_ENGLISH
!define CALVORA_LANGUAGE_ENGLISH
!insertmacro MUI_LANGUAGE "English"
LangString CalvoraRunning ${LANG_ENGLISH} "${PRODUCT} is running. Close it, then choose Retry."
LangString CalvoraEarlierFailed ${LANG_ENGLISH} "The earlier installation in $R9 could not be removed."
LangString CalvoraNotRemoved ${LANG_ENGLISH} "Some files in $INSTDIR could not be removed. Close ${PRODUCT} and uninstall again."
!endif
