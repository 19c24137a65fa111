#include "settings/profile_file.h"

#include "tests/common/temp_dir.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace halvestine {
namespace {

using testing::ReadBytes;
using testing::TempDir;

struct EditCase {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    std::string value;
    std::string after;
};

std::ostream& operator<<(std::ostream& out, const EditCase& c) {
    return out << c.name;
}

class ProfileEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(ProfileEdit, WritesExactBytes) {
    const EditCase& c = GetParam();
    ProfileText text(c.before);
    ASSERT_TRUE(text.WriteString(c.section, c.key, c.value));
    EXPECT_EQ(text.Bytes(), c.after);
    // Whatever was written reads back as itself.
    EXPECT_EQ(text.Find(c.section, c.key), std::optional<std::string>(c.value));
}

TEST_P(ProfileEdit, FileWriteGivesTheSameBytes) {
    const EditCase& c = GetParam();
    TempDir dir;
    const auto file = dir.Path() / "edit.cfg";
    if (!c.before.empty()) {
        dir.Write("edit.cfg", c.before);
    }
    ASSERT_TRUE(WriteProfileString(file, c.section, c.key, c.value));
    EXPECT_EQ(ReadBytes(file), c.after);
}

const EditCase kEdits[] = {
    {"EmptyText_GetsSectionAndKey", "", "S", "K", "v", "[S]\nK=v\n"},
    {"ExistingKey_ReplacedWhereItStands", "[S]\nA=1\nK=old\nB=2\n", "S", "K", "new",
     "[S]\nA=1\nK=new\nB=2\n"},
    {"OtherCase_FoundAndSpellingKept", "[s]\nk = old\n", "S", "K", "new", "[s]\nk = new\n"},
    {"BlanksAroundNames_Found", "  [ S ]  \n\t K\t=  old  \n", "S", "K", "7",
     "  [ S ]  \n\t K\t=  7\n"},
    {"QuotedValue_ReplacedWhole", "[S]\nK=\"old value\"\n", "S", "K", "x", "[S]\nK=x\n"},
    {"EmptyValue_Filled", "[S]\nK=\nL=\n", "S", "K", "v", "[S]\nK=v\nL=\n"},
    {"Value_Emptied", "[S]\nK=1\n", "S", "K", "", "[S]\nK=\n"},
    {"MissingKey_AfterLastLineOfSection", "[A]\nx=1\n; note\n\n\n[B]\ny=2\n", "A", "z", "3",
     "[A]\nx=1\n; note\nz=3\n\n\n[B]\ny=2\n"},
    {"MissingKey_InHeaderOnlySection", "[A]\n[B]\ny=2\n", "A", "z", "3", "[A]\nz=3\n[B]\ny=2\n"},
    {"MissingKey_SameKeyInOtherSectionUntouched", "[B]\nz=9\n[A]\nx=1\n", "A", "z", "3",
     "[B]\nz=9\n[A]\nx=1\nz=3\n"},
    {"MissingSection_AtEndOfText", "; comment\n\n[A]\nx=1\n", "B", "y", "2",
     "; comment\n\n[A]\nx=1\n[B]\ny=2\n"},
    {"NoLineEndAtEnd_KeyAdded", "[A]\nx=1", "A", "y", "2", "[A]\nx=1\ny=2"},
    {"NoLineEndAtEnd_SectionAdded", "[A]\nx=1", "B", "y", "2", "[A]\nx=1\n[B]\ny=2\n"},
    {"CrLf_KeyReplaced", "[A]\r\nx=1\r\ny=2\r\n", "A", "x", "10", "[A]\r\nx=10\r\ny=2\r\n"},
    {"CrLf_KeyAdded", "[A]\r\nx=1\r\n\r\n[B]\r\n", "A", "y", "2",
     "[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\n"},
    {"CrLf_SectionAdded", "[A]\r\nx=1\r\n", "B", "y", "2", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n"},
    {"MixedLineEnds_EachLineKeepsItsOwn", "[A]\r\nx=1\ny=2\r\n", "A", "y", "3",
     "[A]\r\nx=1\ny=3\r\n"},
    {"UnknownLines_Kept", "garbage line\n[A]\nno equals here\nx=1\n", "A", "x", "2",
     "garbage line\n[A]\nno equals here\nx=2\n"},
    {"KeyBeforeAnySection_NotTaken", "x=1\n[A]\n", "A", "x", "2", "x=1\n[A]\nx=2\n"},
    {"RepeatedSection_FirstOneUsed", "[A]\nx=1\n[B]\n[a]\ny=1\n", "A", "y", "2",
     "[A]\nx=1\ny=2\n[B]\n[a]\ny=1\n"},
    {"EqualsInValue_WholeValueReplaced", "[A]\nx=a=b\n", "A", "x", "c", "[A]\nx=c\n"},
    {"BlankAtStart_QuotedToSurvive", "[A]\n", "A", "x", " a", "[A]\nx=\" a\"\n"},
    {"BlankAtEnd_QuotedToSurvive", "", "A", "x", "a\t", "[A]\nx=\"a\t\"\n"},
    {"QuotesAround_QuotedToSurvive", "", "A", "x", "\"q\"", "[A]\nx=\"\"q\"\"\n"},
    {"QuoteInside_Unquoted", "", "A", "x", "a\"b", "[A]\nx=a\"b\n"},
    {"Utf8Bytes_Unchanged", "[A]\n", "A", "x", "/звуки/гонг.wav", "[A]\nx=/звуки/гонг.wav\n"},
};

INSTANTIATE_TEST_SUITE_P(Edits, ProfileEdit, ::testing::ValuesIn(kEdits),
                         [](const auto& test) { return std::string(test.param.name); });

struct ReadCase {
    const char* name;
    std::string text;
    const char* section;
    const char* key;
    std::optional<std::string> value;
};

TEST(ProfileRead, FindsValuesByTheLineRules) {
    const std::vector<ReadCase> cases = {
        {"plain", "[S]\nK=v\n", "S", "K", "v"},
        {"case ignored", "[sEcTiOn]\nkEy=v\n", "Section", "KEY", "v"},
        {"blanks trimmed", "[S]\n  K  =  a b  \n", "S", "K", "a b"},
        {"quotes removed", "[S]\nK=\"  a b \"\n", "S", "K", "  a b "},
        {"lone quote kept", "[S]\nK=\"a\n", "S", "K", "\"a"},
        {"empty value is text", "[S]\nK=\n", "S", "K", ""},
        {"empty quotes", "[S]\nK=\"\"\n", "S", "K", ""},
        {"crlf stripped", "[S]\r\nK=v\r\n", "S", "K", "v"},
        {"no line end", "[S]\nK=v", "S", "K", "v"},
        {"missing key", "[S]\nL=v\n", "S", "K", std::nullopt},
        {"missing section", "[T]\nK=v\n", "S", "K", std::nullopt},
        {"key of next section", "[S]\n[T]\nK=v\n", "S", "K", std::nullopt},
        {"key before sections", "K=v\n[S]\n", "S", "K", std::nullopt},
        {"first of two", "[S]\nK=1\nK=2\n", "S", "K", "1"},
        {"header without bracket", "[S\nK=v\n", "S", "K", "v"},
        {"comment is no key", "[S]\n;K=v\n", "S", "K", std::nullopt},
        {"empty text", "", "S", "K", std::nullopt},
    };
    for (const ReadCase& c : cases) {
        EXPECT_EQ(ProfileText(c.text).Find(c.section, c.key), c.value) << c.name;
    }
}

TEST(ProfileRead, DefaultsOnlyForAbsentKeys) {
    const ProfileText text("[S]\nEmpty=\nInt=12\n");
    EXPECT_EQ(text.ReadString("S", "Empty", "default"), "");
    EXPECT_EQ(text.ReadString("S", "Missing", "default"), "default");
    EXPECT_EQ(text.ReadInt("S", "Int", 5), 12);
    EXPECT_EQ(text.ReadInt("S", "Missing", 5), 5);
    EXPECT_EQ(text.ReadInt("S", "Empty", 5), 5);
}

TEST(ProfileInt, ParsesSignAndLeadingDigits) {
    const struct {
        const char* value;
        int expected;
    } cases[] = {
        {"12", 12},
        {"0", 0},
        {"-7", -7},
        {"+5", 5},
        {"  42  ", 42},
        {"007", 7},
        {"12abc", 12},
        {"3.9", 3},
        {"0x1F", 0},
        {"", -1},
        {"abc", -1},
        {"-", -1},
        {"- 5", -1},
        {"+-5", -1},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", INT_MAX},
        {"99999999999999999999", INT_MAX},
        {"-99999999999999999999", INT_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseProfileInt(c.value, -1), c.expected) << '"' << c.value << '"';
    }
    EXPECT_EQ(ProfileText("[S]\nK=\"42\"\n").ReadInt("S", "K", -1), 42);
}

TEST(ProfileWrite, IntegersInPercentIForm) {
    ProfileText text;
    text.WriteInt("S", "A", 0);
    text.WriteInt("S", "B", -15);
    text.WriteInt("S", "C", INT_MIN);
    text.WriteInt("S", "D", INT_MAX);
    EXPECT_EQ(text.Bytes(), "[S]\nA=0\nB=-15\nC=-2147483648\nD=2147483647\n");
}

TEST(ProfileWrite, LineBreakInValueRefusedAndNothingChanged) {
    const std::string before = "[S]\nK=old\n";
    for (const char* value : {"a\nb", "a\rb", "\n", "ab\r\n"}) {
        ProfileText text(before);
        EXPECT_FALSE(text.WriteString("S", "K", value));
        EXPECT_FALSE(text.WriteString("S", "New", value));
        EXPECT_EQ(text.Bytes(), before);
    }
}

TEST(ProfileFile, ReadsDefaultsWithoutFile) {
    TempDir dir;
    const auto file = dir.Path() / "none.cfg";
    EXPECT_EQ(ReadProfileString(file, "S", "K", "d"), "d");
    EXPECT_EQ(ReadProfileInt(file, "S", "K", 9), 9);
    EXPECT_EQ(ReadProfileFile(file), std::optional<std::string>(""));
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(ProfileFile, UnreadableFileIsNeverReplaced) {
    TempDir dir;
    // A directory in the file's place cannot be read as a profile and must not be clobbered.
    const auto file = dir.Path() / "dir.cfg";
    std::filesystem::create_directory(file);
    EXPECT_EQ(ReadProfileFile(file), std::nullopt);
    EXPECT_EQ(ReadProfileInt(file, "S", "K", 4), 4);
    EXPECT_FALSE(WriteProfileInt(file, "S", "K", 1));
    EXPECT_TRUE(std::filesystem::is_directory(file));
}

TEST(ProfileFile, ReplaceKeepsPermissionBitsAndLeavesNoTemporary) {
    TempDir dir;
    const auto file = dir.Write("p.cfg", "[S]\nK=1\n");
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
    ASSERT_TRUE(WriteProfileInt(file, "S", "K", 2));
    EXPECT_EQ(ReadBytes(file), "[S]\nK=2\n");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"p.cfg"});
}

TEST(ProfileFile, ReplaceThroughSymbolicLinkKeepsTheLink) {
    TempDir dir;
    const auto target = dir.Write("real.cfg", "[S]\nK=1\n");
    const auto link = dir.Path() / "link.cfg";
    std::filesystem::create_symlink("real.cfg", link);
    ASSERT_TRUE(WriteProfileInt(link, "S", "K", 2));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(target), "[S]\nK=2\n");
}

TEST(ProfileFile, ReplaceFailsWhereNoFileCanBeMade) {
    TempDir dir;
    const auto plain = dir.Write("plain", "x");
    for (const std::filesystem::path& file :
         {dir.Path() / "missing" / "a.cfg", plain / "a.cfg", std::filesystem::path()}) {
        EXPECT_FALSE(ReplaceProfileFile(file, "[S]\nK=1\n")) << file;
        EXPECT_FALSE(WriteProfileInt(file, "S", "K", 1)) << file;
    }
    EXPECT_EQ(ReadBytes(plain), "x");
}

} // namespace
} // namespace halvestine
