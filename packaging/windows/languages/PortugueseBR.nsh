; The installer's and uninstaller's Portuguese (Brazil).
!insertmacro MUI_LANGUAGE "PortugueseBR"
LangString CalvoraRunning ${LANG_PORTUGUESEBR} "${PRODUCT} está em execução. Feche-o e escolha “Tentar novamente”."
LangString CalvoraEarlierFailed ${LANG_PORTUGUESEBR} "Não foi possível remover a instalação anterior em $R9."
LangString CalvoraNotRemoved ${LANG_PORTUGUESEBR} "Não foi possível remover alguns arquivos em $INSTDIR. Feche o ${PRODUCT} e desinstale novamente."
