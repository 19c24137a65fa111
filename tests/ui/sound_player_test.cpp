#include "ui/system_sound_player.h"

#include <QFile>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace halvestine {
namespace {

void AppendLittleEndian(QByteArray& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// A short, quiet mono PCM WAV file.
QByteArray MakeWav() {
    const std::uint32_t rate = 8000;
    QByteArray samples(static_cast<qsizetype>(rate / 10 * 2), '\0');
    QByteArray wav("RIFF");
    AppendLittleEndian(wav, static_cast<std::uint32_t>(36 + samples.size()), 4);
    wav.append("WAVEfmt ");
    AppendLittleEndian(wav, 16, 4);
    AppendLittleEndian(wav, 1, 2); // PCM
    AppendLittleEndian(wav, 1, 2); // mono
    AppendLittleEndian(wav, rate, 4);
    AppendLittleEndian(wav, rate * 2, 4);
    AppendLittleEndian(wav, 2, 2);
    AppendLittleEndian(wav, 16, 2);
    wav.append("data");
    AppendLittleEndian(wav, static_cast<std::uint32_t>(samples.size()), 4);
    return wav + samples;
}

class SoundPlayerTest : public ::testing::Test {
protected:
    std::filesystem::path Write(const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path.toStdString();
    }

    QTemporaryDir dir;
    int beeps = 0;
    SystemSoundPlayer player{[this] { ++beeps; }};
};

TEST_F(SoundPlayerTest, AFileThatIsNotThereOrNotAFileBeepsAtOnce) {
    const std::filesystem::path cases[] = {
        std::filesystem::path(dir.path().toStdString()) / "missing.wav",
        dir.path().toStdString(), // a directory
        {},
    };
    int expected = 0;
    for (const auto& path : cases) {
        SCOPED_TRACE(path.string());
        player.Play(path);
        EXPECT_EQ(beeps, ++expected);
        EXPECT_EQ(player.Current(), nullptr);
    }
}

TEST_F(SoundPlayerTest, AnUnreadableFileBeeps) {
    const std::filesystem::path path = Write("locked.wav", MakeWav());
    std::filesystem::permissions(path, std::filesystem::perms::none);
    if (QFile(QString::fromStdString(path.string())).open(QIODevice::ReadOnly)) {
        GTEST_SKIP() << "this user can read any file";
    }
    player.Play(path);
    EXPECT_EQ(beeps, 1);
}

TEST_F(SoundPlayerTest, AFileThatIsNoSoundBeepsOnceItFailsToLoad) {
    player.Play(Write("text.wav", QByteArray("this is not a sound\r\n").repeated(20)));
    QTRY_COMPARE_WITH_TIMEOUT(beeps, 1, 5000);
    QTest::qWait(50);
    EXPECT_EQ(beeps, 1);
}

TEST_F(SoundPlayerTest, AWaveFilePlaysWithoutTheDefaultSound) {
    const std::filesystem::path path = Write("tone.wav", MakeWav());
    player.Play(path);
    ASSERT_NE(player.Current(), nullptr);
    EXPECT_EQ(player.Current()->source().toLocalFile().toStdString(), path.string());
    QTRY_VERIFY_WITH_TIMEOUT(
        player.Current() == nullptr || player.Current()->status() == QSoundEffect::Ready, 5000);
    EXPECT_EQ(beeps, 0);
}

TEST_F(SoundPlayerTest, ANewSoundStopsTheOneBeforeAndSilencesItsFailure) {
    const std::filesystem::path broken = Write("broken.wav", QByteArray(300, 'x'));
    const std::filesystem::path tone = Write("tone.wav", MakeWav());
    player.Play(broken);
    player.Play(tone);
    ASSERT_NE(player.Current(), nullptr);
    EXPECT_EQ(player.Current()->source().toLocalFile().toStdString(), tone.string());
    // The first file's load failure arrives after it was replaced: no default sound for it.
    QTest::qWait(300);
    EXPECT_EQ(beeps, 0);

    // A missing file after a sound stops that sound too.
    player.Play(dir.filePath(QStringLiteral("gone.wav")).toStdString());
    EXPECT_EQ(player.Current(), nullptr);
    EXPECT_EQ(beeps, 1);
}

} // namespace
} // namespace halvestine
