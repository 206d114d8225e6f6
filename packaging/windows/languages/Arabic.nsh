; The installer's and uninstaller's Arabic.
!insertmacro MUI_LANGUAGE "Arabic"
LangString CalvoraRunning ${LANG_ARABIC} "البرنامج ${PRODUCT} قيد التشغيل. أغلقه ثم اختر «إعادة المحاولة»."
LangString CalvoraEarlierFailed ${LANG_ARABIC} "تعذّرت إزالة التثبيت السابق في $R9."
LangString CalvoraNotRemoved ${LANG_ARABIC} "تعذّرت إزالة بعض الملفات في $INSTDIR. أغلق ${PRODUCT} ثم أزل التثبيت مرة أخرى."
