; The installer's and uninstaller's Russian.
!insertmacro MUI_LANGUAGE "Russian"
LangString CalvoraRunning ${LANG_RUSSIAN} "${PRODUCT} запущен. Закройте его и выберите «Повторить»."
LangString CalvoraEarlierFailed ${LANG_RUSSIAN} "Не удалось удалить прежнюю установку в $R9."
LangString CalvoraNotRemoved ${LANG_RUSSIAN} "Не удалось удалить некоторые файлы в $INSTDIR. Закройте ${PRODUCT} и удалите программу ещё раз."
