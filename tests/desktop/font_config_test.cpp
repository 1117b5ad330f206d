// The font configuration a program reads at its first line: the one fontconfig's own first use reads, the
// same rules and the same fonts found for every request, made current so that Qt's first use takes it as it
// is, and without the templates that only list what could be switched on.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>

#include "platform/desktop/desktop.h"
#include "support/font_cache_leaks.h"

namespace {

struct Config_Files {
    std::set<std::string> applied;  // files whose rules are in force
    int listed_only = 0;            // files parsed only to be listed
};

Config_Files Files_Of(FcConfig* config) {
    Config_Files files;
    FcConfigFileInfoIter it;
    FcConfigFileInfoIterInit(config, &it);
    do {
        FcChar8* name = nullptr;
        FcChar8* description = nullptr;
        FcBool enabled = FcFalse;
        if (!FcConfigFileInfoIterGet(config, &it, &name, &description, &enabled)) continue;
        if (enabled)
            files.applied.insert(reinterpret_cast<const char*>(name));
        else
            ++files.listed_only;
        FcStrFree(name);
        FcStrFree(description);
    } while (FcConfigFileInfoIterNext(config, &it));
    return files;
}

// The file and face `config` gives for `request` (fontconfig's pattern syntax), with the rules applied.
std::string Match(FcConfig* config, const char* request) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(request));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::string found = "(none)";
    FcChar8* file = nullptr;
    int index = 0;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        found = std::string(reinterpret_cast<const char*>(file)) + "#" + std::to_string(index);
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return found;
}

// Every difference from fontconfig's own configuration, one a line; empty when there is none.
std::string Differences_From_Fontconfigs_Own() {
    std::string differences;
    // Taken before anything else asks for it: a configuration not made current would be made here anew.
    FcConfig* current = FcConfigGetCurrent();
    FcConfig* own = FcInitLoadConfigAndFonts();
    if (!own) return "fontconfig read no configuration of its own\n";
    const Config_Files read = Files_Of(current);
    const Config_Files expected = Files_Of(own);
    if (read.applied != expected.applied) differences += "the files whose rules are in force differ\n";
    if (read.listed_only != 0)
        differences += std::to_string(read.listed_only) + " files were parsed only to be listed\n";
    if (expected.listed_only == 0) differences += "fontconfig's own reading lists no template here\n";
    if (FcConfigGetFonts(current, FcSetSystem)->nfont != FcConfigGetFonts(own, FcSetSystem)->nfont)
        differences += "the number of fonts differs\n";
    const char* const requests[] = {
        "IPAPGothic:pixelsize=12",
        "ＭＳ Ｐゴシック",
        "IPA Pゴシック",
        "Noto Sans CJK JP:weight=bold",
        "ＭＳ 明朝",
        "sans-serif:lang=ja",
        "serif:lang=ja",
        "monospace",
        "Arial:slant=italic",
        "Times New Roman",
        "DejaVu Sans:lang=en",
    };
    for (const char* request : requests) {
        const std::string got = Match(current, request);
        const std::string want = Match(own, request);
        if (got != want) differences += std::string(request) + ": " + got + " instead of " + want + "\n";
    }
    FcConfigDestroy(own);
    return differences;
}

void Expect_Fontconfigs_Own(const std::function<void()>& read_at_start) {
    // In a process of its own, started anew, where nothing has used fontconfig yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            read_at_start();
            const std::string differences = Differences_From_Fontconfigs_Own();
            std::fputs(differences.c_str(), stderr);  // shown where the test fails
            std::exit(differences.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(Font_Config, ReadAtTheFirstLineIsFontconfigsOwnWithoutItsTemplates) {
    Expect_Fontconfigs_Own([] { valkaro::platform::Read_Font_Config(); });
}

TEST(Font_Config, ReadEarlyOnAThreadIsFontconfigsOwnWithoutItsTemplates) {
    Expect_Fontconfigs_Own([] {
        valkaro::platform::Read_Font_Config_Early();
        valkaro::platform::Wait_For_Font_Config();
    });
}

}  // namespace
