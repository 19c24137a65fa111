/*
 * Tests ReadVersionBlock, which takes the block of version strings out of an ELF executable, and
 * QueryVersionValue, which looks a path up in such a block. The test program serves as its own
 * sample, so it has to be built with the version section in it. Lookups run on that block or on
 * short blocks written out by hand; the file tests save altered copies of the program in a
 * temporary directory and read those back. Input that cannot be used must give std::nullopt.
 */
#include "ui/version_info.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <elf.h>

#include <cstring>

namespace halvestine {
namespace {

// EXPECT and not ASSERT, since ASSERT can only return from a void function. After a failed read
// the test goes on with an empty block, and nothing dereferences an empty optional.
QByteArray OwnBlock() {
    const std::optional<QByteArray> block =
        ReadVersionBlock(QCoreApplication::applicationFilePath());
    EXPECT_TRUE(block.has_value());
    return block.value_or(QByteArray());
}

TEST(VersionBlock, TheExecutableCarriesTheProductStrings) {
    const QByteArray block = OwnBlock();
    struct Case {
        const char* key;
        const char* value;
    };
    // The first three keys differ only in letter case and must find the same value. A value of one
    // space counts as present, so it must not come back as std::nullopt.
    const Case cases[] = {
        {"\\StringFileInfo\\000004B0\\ProductVersion", "1.0.7"},
        {"\\StringFileInfo\\000004b0\\ProductVersion", "1.0.7"},
        {"\\stringfileinfo\\000004b0\\productversion", "1.0.7"},
        {"\\StringFileInfo\\000004b0\\FileVersion", "1.0.7"},
        {"\\StringFileInfo\\000004b0\\ProductName", "Halvestine"},
        {"\\StringFileInfo\\000004b0\\FileDescription", "Halvestine utility"},
        {"\\StringFileInfo\\000004b0\\InternalName", "Dorvant"},
        {"\\StringFileInfo\\000004b0\\OriginalFilename", "Dorvant.exe"},
        {"\\StringFileInfo\\000004b0\\Comments", "A freeware utility"},
        {"\\StringFileInfo\\000004b0\\LegalTrademarks", " "},
        {"\\StringFileInfo\\000004b0\\PrivateBuild", " "},
        {"\\StringFileInfo\\000004b0\\SpecialBuild", " "},
        {"\\VS_FIXEDFILEINFO\\FileVersion", "1.0.0.7"},
        {"\\VS_FIXEDFILEINFO\\ProductVersion", "1.0.0.7"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QueryVersionValue(block, c.key), std::optional<std::string>(c.value)) << c.key;
    }
    EXPECT_EQ(LookUpProgramVersion(kProductVersionKey), std::optional<std::string>("1.0.7"));
}

TEST(VersionBlock, AValueThatIsNotThereIsNotFound) {
    const QByteArray block = OwnBlock();
    for (const char* key : {"\\StringFileInfo\\040904B0\\ProductVersion", "ProductVersion",
                            "\\StringFileInfo\\000004B0\\ProductVersio", "", "VS_VERSION_INFO"}) {
        EXPECT_EQ(QueryVersionValue(block, key), std::nullopt) << key;
    }
}

TEST(VersionBlock, AMalformedBlockGivesNoValue) {
    const std::string_view key = "\\A";
    // The lengths are given because the data holds zeros, at which QByteArray would otherwise
    // stop. Where a digit follows \0 the literal is split, or \01 would be read as one octal
    // escape.
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("VS_VERSION_INFO\0\\A\0"
                   "1",
                   19),                           // last value without its zero
        QByteArray("VS_VERSION_INFO\0\\A\0", 19), // a path without a value
        QByteArray("SOMETHING_ELSE\0\\A\0"
                   "1\0",
                   20), // not a version block
    };
    for (const QByteArray& block : cases) {
        EXPECT_EQ(QueryVersionValue(block, key), std::nullopt) << block.toStdString();
    }
    // The 23 bytes are 16 for the heading with its zero, 3 for the path, 2 for the value and 2 of
    // padding.
    EXPECT_EQ(QueryVersionValue(QByteArray("VS_VERSION_INFO\0\\A\0"
                                           "1\0\0\0",
                                           23),
                                key),
              std::optional<std::string>("1"))
        << "zero padding after the block";
}

class VersionFile : public ::testing::Test {
protected:
    // The file closes as `file` goes out of scope, so the bytes are written out before the caller
    // reads the path. WriteOnly truncates, which lets a test reuse one name.
    QString Write(const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QByteArray OwnExecutable() {
        QFile file(QCoreApplication::applicationFilePath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    QTemporaryDir dir;
};

TEST_F(VersionFile, AFileWithoutABlockOrThatCannotBeReadHasNone) {
    EXPECT_EQ(ReadVersionBlock(QString()), std::nullopt);
    EXPECT_EQ(ReadVersionBlock(dir.filePath(QStringLiteral("missing"))), std::nullopt);
    EXPECT_EQ(ReadVersionBlock(dir.path()), std::nullopt);
    EXPECT_EQ(ReadVersionBlock(Write("empty", {})), std::nullopt);
    // The literal is split after \x7f because E is a hex digit and would become part of the
    // escape.
    EXPECT_EQ(ReadVersionBlock(Write("text", "\x7f"
                                             "ELF but only text")),
              std::nullopt);

    // A real executable whose block section was renamed.
    QByteArray renamed = OwnExecutable();
    ASSERT_TRUE(renamed.contains("halvestine_version"));
    // Both names have the same length, so the offsets inside the executable still hold and only
    // the match by name can fail.
    renamed.replace("halvestine_version", "Halvestine_version");
    EXPECT_EQ(ReadVersionBlock(Write("renamed", renamed)), std::nullopt);
}

TEST_F(VersionFile, ADamagedExecutableIsRefusedWithoutReadingPastItsEnd) {
    const QByteArray original = OwnExecutable();
    ASSERT_GT(original.size(), static_cast<qsizetype>(sizeof(Elf64_Ehdr)));
    Elf64_Ehdr header;
    std::memcpy(&header, original.constData(), sizeof header);

    struct Case {
        const char* name;
        void (*damage)(Elf64_Ehdr&);
    };
    // The first offset lies 9 bytes below 2^64, so adding a table size to it wraps round to a
    // small number that a plain bounds check would accept. An index equal to e_shnum is one past
    // the last section.
    const Case cases[] = {
        {"section table beyond the end", [](Elf64_Ehdr& h) { h.e_shoff = ~Elf64_Off{0} - 8; }},
        {"too many sections", [](Elf64_Ehdr& h) { h.e_shnum = 0xFFFF; }},
        {"names table out of range", [](Elf64_Ehdr& h) { h.e_shstrndx = h.e_shnum; }},
        {"wrong entry size", [](Elf64_Ehdr& h) { h.e_shentsize = 12; }},
        {"32-bit class", [](Elf64_Ehdr& h) { h.e_ident[EI_CLASS] = ELFCLASS32; }},
    };
    for (const Case& c : cases) {
        Elf64_Ehdr damaged = header;
        c.damage(damaged);
        QByteArray bytes = original;
        std::memcpy(bytes.data(), &damaged, sizeof damaged);
        EXPECT_EQ(ReadVersionBlock(Write("damaged", bytes)), std::nullopt) << c.name;
    }
    // Cut short before the section table, which lies at the end.
    EXPECT_EQ(ReadVersionBlock(Write("short", original.left(original.size() / 2))), std::nullopt);
}

} // namespace
} // namespace halvestine
