// The configuration the program loads for fontconfig against the one FcInit()
// would load, with a user configuration of its own in place: every match, the
// fallback order, the files read and the font folders must be the same, and
// the user's settings must show in them.
#include "font_config.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Lets each test hold a pattern by value and leave early on a failed ASSERT without leaking the
// reference.
struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

std::string unparse(FcPattern* pattern)
{
    // FcNameUnparse hands over a newly allocated string, so its text is copied into the result
    // before it is freed.
    FcChar8* text = FcNameUnparse(pattern);
    std::string result = text ? reinterpret_cast<const char*>(text) : "(none)";
    FcStrFree(text);
    return result;
}

// Matching needs both substitutions, in this order: the configuration's rules edit the request
// first, then the defaults fill in what is still unset. Swapped, the rules would see default
// values as if they had been asked for.
Pattern prepared(FcConfig* config, const char* name)
{
    Pattern pattern(FcNameParse(reinterpret_cast<const FcChar8*>(name)));
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    return pattern;
}

std::string bestMatch(FcConfig* config, const char* name)
{
    const Pattern pattern = prepared(config, name);
    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(config, pattern.get(), &result));
    return match ? unparse(match.get()) : "(no match)";
}

// Gives the files in fallback order. FcTrue asks fontconfig to trim fonts that add no characters
// to those before them, so a difference in coverage shows here as well as one in order.
std::vector<std::string> fallbackFiles(FcConfig* config, const char* name)
{
    const Pattern pattern = prepared(config, name);
    FcResult result = FcResultNoMatch;
    FcFontSet* sorted = FcFontSort(config, pattern.get(), FcTrue, nullptr, &result);
    std::vector<std::string> files;
    for (int i = 0; sorted && i < sorted->nfont; ++i) {
        FcChar8* file = nullptr;
        // The file name belongs to the pattern inside the set, so it is copied before the set is
        // destroyed.
        if (FcPatternGetString(sorted->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
            files.emplace_back(reinterpret_cast<const char*>(file));
    }
    if (sorted)
        FcFontSetDestroy(sorted);
    return files;
}

// Takes over the list and ends it with FcStrListDone, so a caller can pass the result of a getter
// straight in and must not use it again.
std::vector<std::string> strings(FcStrList* list)
{
    std::vector<std::string> result;
    if (!list)
        return result;
    while (FcChar8* item = FcStrListNext(list))
        result.emplace_back(reinterpret_cast<const char*>(item));
    FcStrListDone(list);
    return result;
}

// What the user has said: no antialiasing, and a serif face for sans-serif.
constexpr char kUserConfiguration[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <match target="font"><edit name="antialias" mode="assign"><bool>false</bool></edit></match>
  <alias binding="strong"><family>sans-serif</family><prefer><family>DejaVu Serif</family></prefer></alias>
</fontconfig>
)";

class FontConfig : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The process number keeps two runs at the same time out of each other's folder.
        s_home = std::filesystem::temp_directory_path() / ("calvora-font-config-" + std::to_string(::getpid()));
        std::filesystem::create_directories(s_home / "fontconfig");
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before either configuration is loaded.
        std::ofstream(s_home / "fontconfig" / "fonts.conf") << kUserConfiguration;
        ::setenv("XDG_CONFIG_HOME", s_home.c_str(), 1);

        // Must follow the setenv: fontconfig looks up the user's folder from the environment while
        // it loads.
        loadFontConfiguration();
        // A null argument means the current configuration; the call adds a reference, which the
        // teardown gives back.
        s_loaded = FcConfigReference(nullptr);
        // Builds a second configuration without making it current, so the two can be compared side
        // by side.
        s_standard = FcInitLoadConfigAndFonts();
    }
    static void TearDownTestSuite()
    {
        FcConfigDestroy(s_standard);
        FcConfigDestroy(s_loaded);
        // The current configuration too, as Qt does when it closes its font database.
        FcFini();
        std::filesystem::remove_all(s_home);
    }

    static inline std::filesystem::path s_home;
    static inline FcConfig* s_loaded = nullptr;
    static inline FcConfig* s_standard = nullptr;
};

// Families the window asks for, generic ones, metric aliases, a missing one
// and scripts the fonts here do not cover.
constexpr const char* kRequests[] = {
    "Sans Serif",  "sans-serif",          "serif",         "monospace",    "Comic Sans MS:bold:pixelsize=11",
    "Comic Neue",  "DejaVu Sans:weight=200", "Arial",     "Helvetica:italic", "Times New Roman",
    "No Such Font", ":lang=ar",           ":lang=zh-cn",   ":lang=hi",     "DejaVu Sans Mono:pixelsize=9",
};

TEST_F(FontConfig, EveryRequestMatchesAsUnderFcInit)
{
    ASSERT_NE(s_loaded, nullptr);
    ASSERT_NE(s_standard, nullptr);
    for (const char* request : kRequests) {
        SCOPED_TRACE(request);
        EXPECT_EQ(bestMatch(s_loaded, request), bestMatch(s_standard, request));
        EXPECT_EQ(fallbackFiles(s_loaded, request), fallbackFiles(s_standard, request));
    }
}

TEST_F(FontConfig, ReadsTheSameFilesAndFolders)
{
    // Kept for the search below. The lists are compared as vectors, so the order of reading counts
    // too.
    const auto read = strings(FcConfigGetConfigFiles(s_loaded));
    EXPECT_EQ(read, strings(FcConfigGetConfigFiles(s_standard)));
    EXPECT_EQ(strings(FcConfigGetFontDirs(s_loaded)), strings(FcConfigGetFontDirs(s_standard)));
    EXPECT_EQ(strings(FcConfigGetCacheDirs(s_loaded)), strings(FcConfigGetCacheDirs(s_standard)));
    EXPECT_EQ(FcConfigGetRescanInterval(s_loaded), FcConfigGetRescanInterval(s_standard));

    const std::string user = (s_home / "fontconfig" / "fonts.conf").string();
    EXPECT_NE(std::find(read.begin(), read.end(), user), read.end()) << "the user's fonts.conf was not read";
}

TEST_F(FontConfig, TheUsersSettingsShow)
{
    const Pattern pattern = prepared(s_loaded, "sans-serif");
    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(s_loaded, pattern.get(), &result));
    ASSERT_TRUE(match);
    FcBool antialias = FcTrue;
    ASSERT_EQ(FcPatternGetBool(match.get(), FC_ANTIALIAS, 0, &antialias), FcResultMatch);
    EXPECT_FALSE(antialias);
    // Points into the match, which must outlive the comparison.
    FcChar8* family = nullptr;
    ASSERT_EQ(FcPatternGetString(match.get(), FC_FAMILY, 0, &family), FcResultMatch);
    EXPECT_STREQ(reinterpret_cast<const char*>(family), "DejaVu Serif");
}

} // namespace
