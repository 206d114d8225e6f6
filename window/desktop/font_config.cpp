#include "font_config.h"

#include <fontconfig/fontconfig.h>

namespace {

bool namesCacheDirectory(FcConfig* config)
{
    FcStrList* directories = FcConfigGetCacheDirs(config);
    if (!directories)
        return false;
    const bool any = FcStrListNext(directories) != nullptr;
    FcStrListDone(directories);
    return any;
}

} // namespace

void loadFontConfiguration()
{
    FcConfig* config = FcConfigCreate();
    // Quietly: where it fails, FcInit() below reads it again and says why.
    const bool loaded = config && FcConfigParseAndLoad(config, nullptr, FcFalse) && namesCacheDirectory(config)
        && FcConfigBuildFonts(config) && FcConfigSetCurrent(config);
    // The current configuration holds a reference of its own.
    if (config)
        FcConfigDestroy(config);
    if (!loaded)
        FcInit();
}
