// ReplaceVersion: every placeholder, either case, left to right, inserted text left alone.
#include <gtest/gtest.h>

#include <string>

#include "UPub_Version.h"

namespace {

struct TVersionCase {
    const char* Text;
    const char* Version;
    const char* Expected;
};

const TVersionCase VersionCases[] = {
    {"(Ver $V$)", "2.5", "(Ver 2.5)"},
    {"Mosaro Game (3x3 digit)", "2.5", "Mosaro Game (3x3 digit)"},
    {"", "2.5", ""},
    {"$V$ first, $v$ second", "2.5", "2.5 first, 2.5 second"},
    {"$V$$V$$v$", "2.5", "2.52.52.5"},
    // The version text is not searched again, even where it makes a new placeholder.
    {"(Ver $V$)", "[$V$]", "(Ver [$V$])"},
    {"$V$V$", "$", "$V$"},
    // Left to right without overlap: the second '$' belongs to the first match.
    {"$V$V$", "2.5", "2.5V$"},
    {"$$V$", "2.5", "$2.5"},
    // Near misses stay as they are.
    {"$V", "2.5", "$V"},
    {"ends in $v", "2.5", "ends in $v"},
    {"$W$ $ V$ V$ $VV$", "2.5", "$W$ $ V$ V$ $VV$"},
    {"(Ver $V$)", "", "(Ver )"},
    {"版本$v$！", "2.5", "版本2.5！"},
};

TEST(ReplaceVersion, Table) {
    for (const TVersionCase& Case : VersionCases) {
        EXPECT_EQ(ReplaceVersion(Case.Text, Case.Version), Case.Expected)
            << "text \"" << Case.Text << "\", version \"" << Case.Version << "\"";
    }
}

TEST(ReplaceVersion, KeepsEmbeddedNulBytes) {
    const std::string Text("a\0$V$\0b", 7);
    EXPECT_EQ(ReplaceVersion(Text, "2.5"), std::string("a\0"
                                                       "2.5\0b",
                                                       7));
}

} // namespace
