// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "resources/sounds.h"
#include "ui/sound/sound_player.h"
#include "ui/sound/system_sound_player.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace halvestine {
namespace {

// Checks the sound player through an AudioMachine whose callbacks touch only fixture state: they
// count beeps, report whether a device exists and record players that would have been started.
// Audio comes from WAV files built byte by byte and written to a temporary folder, or from the
// built-in signals. The failure tests compare beeps and messages after Play, while the loading
// tests run the event loop until the media player reports back. Counters build up within a test,
// so looping tests reset them or compare with an earlier value. The remaining tests need no
// fixture: they cover URL building, back end choice, decoded length and loudness of the built-in
// signals, and log filtering.
void AppendLittleEndian(QByteArray& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        // Lowest byte first, as RIFF requires: 8000 is 0x1F40, so size 2 gives 40 1F and size 4
        // gives 40 1F 00 00. Bytes beyond the size are dropped.
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

struct WavFormat {
    // Only used to build a file name; MakeSilentWav does not read it.
    const char* name;
    std::uint16_t tag; // 1 integer PCM, 3 floating point, 0xFFFE extensible (integer PCM)
    std::uint16_t bits;
    std::uint16_t channels;
    std::uint32_t rate;
};

// A tenth of a second of silence as a WAV file: nothing to hear even where a real device is.
QByteArray MakeSilentWav(const WavFormat& format = {"", 1, 16, 1, 8000}) {
    // Multiplied before dividing: 24-bit stereo gives 2 * 24 / 8 = 6 bytes a frame, 16-bit mono 2.
    const std::uint32_t frameBytes = format.channels * format.bits / 8U;
    // Silence is the middle value: 0x80 for 8-bit samples, which are unsigned, 0 otherwise.
    const QByteArray samples(static_cast<qsizetype>(format.rate / 10 * frameBytes),
                             format.bits == 8 ? '\x80' : '\0');
    const bool extensible = format.tag == 0xFFFE;
    QByteArray fmt;
    AppendLittleEndian(fmt, format.tag, 2);
    AppendLittleEndian(fmt, format.channels, 2);
    AppendLittleEndian(fmt, format.rate, 4);
    // Bytes per second, which has to agree with the rate and frame size around it: 96000 * 6 =
    // 576000 for the extensible case.
    AppendLittleEndian(fmt, format.rate * frameBytes, 4);
    AppendLittleEndian(fmt, frameBytes, 2);
    AppendLittleEndian(fmt, format.bits, 2);
    if (extensible) {
        // The 22 bytes are 2 for the valid bits, 4 for the speakers and 16 for the format
        // identifier, so the whole chunk grows from 16 to 40 bytes.
        AppendLittleEndian(fmt, 22, 2);                                      // size of what follows
        AppendLittleEndian(fmt, format.bits, 2);                             // valid bits
        AppendLittleEndian(fmt, format.channels == 2 ? 3 : 4, 4);            // speakers
        fmt.append(QByteArray::fromHex("0100000000001000800000aa00389b71")); // integer PCM
    }
    QByteArray wav("RIFF");
    // Counts everything after this field: 8 bytes of "WAVEfmt ", 4 of format size, 8 of data
    // header, then both bodies. The default format gives 20 + 16 + 1600 = 1636.
    AppendLittleEndian(wav, static_cast<std::uint32_t>(20 + fmt.size() + samples.size()), 4);
    wav.append("WAVEfmt ");
    AppendLittleEndian(wav, static_cast<std::uint32_t>(fmt.size()), 4);
    wav.append(fmt);
    wav.append("data");
    AppendLittleEndian(wav, static_cast<std::uint32_t>(samples.size()), 4);
    return wav + samples;
}

// Tests compare whole messages with this text, so a change to the player's wording or punctuation
// has to be repeated here.
std::string Failure(const std::string& file, const char* reason) {
    return "Не удалось воспроизвести звук «" + file + "»: " + reason + ".";
}

// The machine is a stand-in: the beep is counted, whether an audio device is there is up to the
// test, and a player is only recorded, never started, so no test needs a device or makes a sound.
class SoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        player.SetErrorHandler([this](const std::string& message) { messages.push_back(message); });
    }

    // The file is closed when this function returns, so its bytes are on disk before the caller
    // passes the path to the player. Empty bytes still create a file.
    std::string Write(const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path.toStdString();
    }

    // The callbacks capture the fixture and read its members when called, not now, so a test can
    // change `device` after the player has been built.
    AudioMachine StandIn() {
        AudioMachine machine;
        machine.beep = [this] { ++beeps; };
        machine.hasOutput = [this] { return device; };
        machine.start = [this](QMediaPlayer& started) { starts.push_back(&started); };
        return machine;
    }

    QTemporaryDir dir;
    bool device = true;
    int beeps = 0;
    std::vector<std::string> messages;
    // Compared by address only and never dereferenced, since a recorded player may already have
    // been destroyed.
    std::vector<const QMediaPlayer*> starts;
    // Declared last, so it is built after the members its callbacks use and destroyed before them.
    SystemSoundPlayer player{StandIn()};
};

TEST_F(SoundPlayerTest, ASoundThatCannotStartBeepsAndSaysWhyAtOnce) {
    struct Case {
        std::string file;
        bool device;
        const char* reason;
    };
    const std::string folder = dir.path().toStdString();
    const Case cases[] = {
        {folder + "/нет такого.wav", true, "файл не найден"},
        {folder, true, "это не обычный файл"},
        {"", true, "файл не указан"},
        {":/sounds/none.wav", true, "файл не найден"},
        {Write("тихо.wav", MakeSilentWav()), false, "нет устройства для вывода звука"},
        // Found among the resources, then stopped for want of a device.
        {std::string(BuiltInSignal(3)), false, "нет устройства для вывода звука"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Set before Play, because the player's question about the device is answered from this
        // member.
        device = c.device;
        const int beepsBefore = beeps;
        messages.clear();
        player.Play(c.file);
        // No event loop runs between Play and these checks, so such failures have to be reported
        // before Play returns.
        EXPECT_EQ(beeps, beepsBefore + 1);
        EXPECT_EQ(messages, std::vector<std::string>{Failure(c.file, c.reason)});
        EXPECT_EQ(player.Current(), nullptr);
    }
    EXPECT_TRUE(starts.empty());
}

TEST_F(SoundPlayerTest, WithoutAnErrorHandlerAFailureStillBeeps) {
    // Replaces the handler installed by SetUp, leaving the beep as the only sign of failure.
    player.SetErrorHandler({});
    player.Play(dir.filePath(QStringLiteral("missing.wav")).toStdString());
    EXPECT_EQ(beeps, 1);
}

TEST_F(SoundPlayerTest, AnUnreadableFileBeepsAndSaysSo) {
    const std::string path = Write("locked.wav", MakeSilentWav());
    std::filesystem::permissions(path, std::filesystem::perms::none);
    // File permissions do not stop a privileged user such as root, so the failure could not be
    // provoked there.
    if (QFile(QString::fromStdString(path)).open(QIODevice::ReadOnly)) {
        GTEST_SKIP() << "this user can read any file";
    }
    player.Play(path);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(messages, std::vector<std::string>{Failure(path, "нет доступа к файлу")});
}

TEST_F(SoundPlayerTest, AFileThatIsNoSoundBeepsOnceWhenTheMediaPlayerRefusesIt) {
    const char* const reason = "это не звуковой файл или его формат не поддерживается";
    const std::string files[] = {
        Write("текст.wav", QByteArray("this is not a sound\r\n").repeated(20)),
        Write("noise.ogg", QByteArray(300, 'x')),
        Write("empty.mp3", QByteArray()),
    };
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        beeps = 0;
        messages.clear();
        player.Play(file);
        // The refusal may arrive through the event loop, which this keeps running for up to five
        // seconds.
        QTRY_COMPARE_WITH_TIMEOUT(beeps, 1, 5000);
        EXPECT_EQ(messages, std::vector<std::string>{Failure(file, reason)});
        EXPECT_EQ(player.Current(), nullptr);
        // The error and the invalid media it leaves behind are one failure.
        QTest::qWait(100);
        // A second report for the same file would have raised the count to 2 during the wait.
        EXPECT_EQ(beeps, 1);
    }
    EXPECT_TRUE(starts.empty());
}

TEST_F(SoundPlayerTest, EveryCommonWaveFileAndABuiltInSignalLoadInTheMediaPlayer) {
    struct Case {
        std::string file;
        qint64 milliseconds;
    };
    const WavFormat formats[] = {
        {"16-bit mono", 1, 16, 1, 8000},
        {"8-bit mono", 1, 8, 1, 11025},
        {"24-bit stereo", 1, 24, 2, 44100},
        {"32-bit float stereo", 3, 32, 2, 48000},
        {"24-bit extensible", 0xFFFE, 24, 2, 96000},
    };
    std::vector<Case> cases;
    for (const WavFormat& format : formats) {
        const std::string name = std::string("звук ") + format.name + ".wav";
        // The expected 100 ms matches the tenth of a second MakeSilentWav writes. The names hold
        // Cyrillic letters and spaces, so such paths are tried as well.
        cases.push_back({Write(name.c_str(), MakeSilentWav(format)), 100});
    }
    cases.push_back({std::string(BuiltInSignal(2)), 1000});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        player.Play(c.file);
        // Fatal on failure, since the lines below dereference the pointer.
        ASSERT_NE(player.Current(), nullptr);
        EXPECT_EQ(starts, std::vector<const QMediaPlayer*>{player.Current()});
        EXPECT_EQ(player.Current()->source(), SoundUrl(c.file));
        EXPECT_NE(player.Current()->audioOutput(), nullptr);
        // Loading is asynchronous, and the duration is checked only once it is done. The recorded
        // player is never started, so it can rest in the loaded state.
        QTRY_COMPARE_WITH_TIMEOUT(player.Current()->mediaStatus(), QMediaPlayer::LoadedMedia, 5000);
        // The tolerance absorbs rounding: at 11025 Hz the file holds 11025 / 10 = 1102 frames,
        // about 99.95 ms.
        EXPECT_NEAR(player.Current()->duration(), c.milliseconds, 5);
        // Each case expects exactly one start, its own.
        starts.clear();
    }
    EXPECT_EQ(beeps, 0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(SoundPlayerTest, ANewSoundStopsTheOneBefore) {
    const std::string first = Write("first.wav", MakeSilentWav());
    const std::string second = Write("second.wav", MakeSilentWav());
    player.Play(first);
    // A QPointer turns null when its object is destroyed, so the check after the next Play proves
    // that the old player is gone, not merely replaced.
    const QPointer<const QMediaPlayer> firstPlayer = player.Current();
    ASSERT_FALSE(firstPlayer.isNull());
    player.Play(second);
    EXPECT_TRUE(firstPlayer.isNull());
    ASSERT_NE(player.Current(), nullptr);
    EXPECT_EQ(player.Current()->source(), SoundUrl(second));

    // A sound that cannot be played stops the one before too.
    const QPointer<const QMediaPlayer> secondPlayer = player.Current();
    player.Play(dir.filePath(QStringLiteral("gone.wav")).toStdString());
    EXPECT_TRUE(secondPlayer.isNull());
    EXPECT_EQ(player.Current(), nullptr);
    // Only the missing file beeps; replacing a playing sound is no failure.
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(messages.size(), 1U);
}

TEST(SoundUrl, ResourcePathsBecomeQrcUrlsAndFilesLocalOnes) {
    EXPECT_EQ(SoundUrl(":/sounds/signal2.wav"), QUrl(QStringLiteral("qrc:/sounds/signal2.wav")));
    EXPECT_EQ(SoundUrl("/home/игрок/Звуки/гонг 1.ogg"),
              QUrl::fromLocalFile(QStringLiteral("/home/игрок/Звуки/гонг 1.ogg")));
    // A relative path is resolved against the current folder, giving an absolute URL.
    EXPECT_EQ(SoundUrl("signal.wav"),
              QUrl::fromLocalFile(QDir::current().absoluteFilePath(QStringLiteral("signal.wav"))));
}

TEST(MediaBackend, PrefersTheOneAskedForThenFfmpegAndNeverOneThatIsNotInstalled) {
    QTemporaryDir root;
    // Two plugin folders as Qt searches them; the plugins are empty files named as Qt names them.
    const QString first = root.filePath(QStringLiteral("first"));
    const QString second = root.filePath(QStringLiteral("second"));
    const auto install = [](const QString& folder, const QStringList& backends) {
        // Made even for an empty list, so "nothing installed" means an existing folder without
        // plugins.
        QDir().mkpath(folder + QStringLiteral("/multimedia"));
        for (const QString& backend : backends) {
            QFile plugin(folder + QStringLiteral("/multimedia/lib%1mediaplugin.so").arg(backend));
            EXPECT_TRUE(plugin.open(QIODevice::WriteOnly));
        }
    };
    struct Case {
        QStringList inFirst;
        QStringList inSecond;
        QString requested;
        QString chosen;
    };
    const QString ffmpeg = QStringLiteral("ffmpeg");
    const QString gstreamer = QStringLiteral("gstreamer");
    // An installed request wins, then ffmpeg from whichever folder, then what is there: "bogus"
    // with only "other" installed gives "other". With nothing installed the answer is empty, even
    // when ffmpeg was requested.
    const Case cases[] = {
        {{gstreamer, ffmpeg}, {}, {}, ffmpeg},
        {{gstreamer}, {}, {}, gstreamer},
        {{gstreamer}, {ffmpeg}, {}, ffmpeg},
        {{gstreamer, ffmpeg}, {}, gstreamer, gstreamer},
        {{gstreamer}, {}, ffmpeg, gstreamer},
        {{QStringLiteral("other")}, {}, QStringLiteral("bogus"), QStringLiteral("other")},
        {{}, {}, ffmpeg, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(((c.inFirst + c.inSecond).join(u' ') + u'/' + c.requested).toStdString());
        // Plugins left from the previous case would otherwise count as installed in this one.
        QDir(first).removeRecursively();
        QDir(second).removeRecursively();
        install(first, c.inFirst);
        install(second, c.inSecond);
        // The "absent" folder is never created and sits between the two real ones, so the search
        // has to get past it to find ffmpeg in the second.
        EXPECT_EQ(ChooseMediaBackend({first, root.filePath(QStringLiteral("absent")), second},
                                     c.requested),
                  c.chosen);
    }
}

// Decodes a whole resource the way the player's backend does; empty when it does not decode.
struct Decoded {
    qint64 microseconds = 0;
    double peak = 0; // of full scale
    // Stays false when the file cannot be opened or decoding does not end in time.
    bool finished = false;
};

double Peak(const QAudioBuffer& buffer) {
    double peak = 0;
    const auto scan = [&](const auto* samples, double fullScale) {
        // sampleCount covers all channels, so the interleaved samples of a stereo buffer are all
        // scanned.
        for (qsizetype i = 0; i < buffer.sampleCount(); ++i) {
            // Converted to double before taking the absolute value, because -32768 has no positive
            // 16-bit counterpart; it gives exactly 1.0.
            peak = std::max(peak, std::abs(static_cast<double>(samples[i])) / fullScale);
        }
    };
    switch (buffer.format().sampleFormat()) {
    case QAudioFormat::Int16:
        scan(buffer.constData<qint16>(), 32768.0);
        break;
    case QAudioFormat::Int32:
        scan(buffer.constData<qint32>(), 2147483648.0);
        break;
    case QAudioFormat::Float:
        scan(buffer.constData<float>(), 1.0);
        break;
    default:
        // Fails the test rather than letting the peak of 0 pass for silence.
        ADD_FAILURE() << "unexpected sample format " << buffer.format().sampleFormat();
    }
    return peak;
}

Decoded Decode(const QString& resource) {
    Decoded result;
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) {
        return result;
    }
    // Declared after the file, so the decoder is destroyed first and never outlives the device it
    // reads from.
    QAudioDecoder decoder;
    QObject::connect(&decoder, &QAudioDecoder::bufferReady, [&] {
        const QAudioBuffer buffer = decoder.read();
        result.microseconds += buffer.duration();
        result.peak = std::max(result.peak, Peak(buffer));
    });
    QObject::connect(&decoder, &QAudioDecoder::finished, [&] { result.finished = true; });
    decoder.setSourceDevice(&file);
    decoder.start();
    // Buffers arrive as signals while this wait runs the event loop. Its result is dropped because
    // callers check `finished`, which a timeout leaves false.
    static_cast<void>(QTest::qWaitFor([&] { return result.finished; }, 10000));
    return result;
}

TEST(BuiltInSignals, EachIsCompiledInAndDecodesToASoundOfItsLength) {
    ASSERT_TRUE(PrepareMediaBackend());
    const int expectedMilliseconds[] = {400, 1000, 2500};
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const QString resource = QString::fromUtf8(BuiltInSignal(k).data(),
                                                   static_cast<qsizetype>(BuiltInSignal(k).size()));
        ASSERT_TRUE(QFile::exists(resource)) << resource.toStdString();
        const Decoded decoded = Decode(resource);
        // Stops here on a partial decode, whose length and peak would mean nothing.
        ASSERT_TRUE(decoded.finished);
        EXPECT_NEAR(static_cast<double>(decoded.microseconds) / 1000.0, expectedMilliseconds[k - 1],
                    5.0);
        // Loud enough for a room, yet short of clipping.
        EXPECT_GT(decoded.peak, 0.5);
        EXPECT_LT(decoded.peak, 0.95);
    }
    // Signals are numbered 1 to 3; the numbers on either side give an empty path.
    EXPECT_TRUE(BuiltInSignal(0).empty());
    EXPECT_TRUE(BuiltInSignal(4).empty());
}

// The back end's notes to its developers stay off the terminal; warnings still reach it.
TEST(MultimediaChatter, DebugNotesOfTheDefaultCategoryAreQuietWarningsAreNot) {
    // Static because the message handler is a plain function pointer and its lambda cannot
    // capture. Cleared in case the test is repeated in one process.
    static QStringList written;
    written.clear();
    const QtMessageHandler before = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { written << text; });
    QuietMultimediaChatter();
    qDebug() << ">>>> listing codecs";
    qWarning() << "a real warning";
    qCritical() << "a real error";
    // The handler and the filter rules are process-wide, so both are put back before the check and
    // before later tests run.
    qInstallMessageHandler(before);
    QLoggingCategory::setFilterRules(QString());
    EXPECT_EQ(written, (QStringList{"a real warning", "a real error"}));
}

} // namespace
} // namespace halvestine
