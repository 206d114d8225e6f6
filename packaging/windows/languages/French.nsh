; The installer's and uninstaller's French.
!insertmacro MUI_LANGUAGE "French"
LangString CalvoraRunning ${LANG_FRENCH} "${PRODUCT} est en cours d’exécution. Fermez-le, puis choisissez « Réessayer »."
LangString CalvoraEarlierFailed ${LANG_FRENCH} "L’installation précédente dans $R9 n’a pas pu être supprimée."
LangString CalvoraNotRemoved ${LANG_FRENCH} "Certains fichiers de $INSTDIR n’ont pas pu être supprimés. Fermez ${PRODUCT} et désinstallez de nouveau."
