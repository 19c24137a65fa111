// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "core/question_list.h"

#include "core/formats/document_reader.h"
#include "core/formats/plain_text.h"
#include "core/text_codecs.h"
#include "core/windows1251.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace halvestine {

namespace {

constexpr std::string_view kNoMoreQuestions = "Вопросов больше нет :(((";
constexpr std::string_view kNoPreviousQuestion = "Предыдущего вопроса нет :(((";
constexpr std::string_view kAllQuestionsDone = "Все вопросы закончились :((";

constexpr char kEndOfFile = '\x1A';
// Reads of a mebibyte into page-aligned places: smaller reads cost more calls, and a read
// that does not start on a page boundary costs the kernel twice the time.
constexpr std::size_t kBlockSize = std::size_t{1} << 20;
// The encoding and the layout are decided from the first this many bytes.
constexpr std::size_t kDetectBytes = std::size_t{1} << 20;
// The layout (plain text or 4s) from the lines of the first this many bytes.
constexpr std::size_t kFormatSample = std::size_t{256} << 10;
// Control characters (other than tab, line and page ends) are looked for in the first this
// many bytes; a text has hardly any.
constexpr std::size_t kControlSample = std::size_t{64} << 10;
// After this many bytes, the count of questions so far is taken to tell the whole count.
constexpr std::size_t kEstimateAfter = std::size_t{4} << 20;
// Large files go into memory in huge pages: a fault for every 4 KiB page costs as much as
// reading them.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

struct FreeBytes {
    void operator()(char* p) const noexcept { std::free(p); }
};
using Bytes = std::unique_ptr<char[], FreeBytes>;

Bytes AllocateBytes(std::size_t size) {
    void* memory = nullptr;
    if (size >= 2 * kHugePage) {
        const std::size_t rounded = (size + kHugePage - 1) / kHugePage * kHugePage;
        memory = std::aligned_alloc(kHugePage, rounded);
        if (memory != nullptr) {
            ::madvise(memory, rounded, MADV_HUGEPAGE); // only a hint; fine if refused
        }
    } else {
        memory = std::malloc(std::max<std::size_t>(size, 1));
    }
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return Bytes(static_cast<char*>(memory));
}

// Closes the package on every way out of Load, the exceptional one included.
class FileHandle {
public:
    explicit FileHandle(int fd) : m_fd(fd) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    int get() const { return m_fd; }

private:
    int m_fd;
};

[[noreturn]] void Refuse(const std::filesystem::path& path, int message) {
    throw PackageReadError(path, FormatString(message, path.string()));
}

bool IsControlByte(unsigned char c) {
    return c < 0x20 && c != '\t' && c != '\n' && c != '\v' && c != '\f' && c != '\r' &&
           c != kEndOfFile;
}

// A text has hardly a control character; a binary file has plenty. (NUL bytes, which no
// text has, are looked for in the whole file as its lines are found.)
bool LooksLikeText(std::string_view text) {
    const std::string_view sample = text.substr(0, kControlSample);
    const auto controls = std::count_if(sample.begin(), sample.end(), [](char c) {
        return IsControlByte(static_cast<unsigned char>(c));
    });
    return static_cast<std::size_t>(controls) * 100 <= sample.size();
}

// The heading word the settings give without blanks around it; the usual one when nothing
// is left.
std::string_view ChosenWord(std::string_view given, std::string_view usual) {
    const std::size_t first = given.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return usual;
    }
    return given.substr(first, given.find_last_not_of(" \t") - first + 1);
}

HeadingWords FoldedWords(const LoadOptions& options) {
    const auto word = [](const std::string& given, std::string_view fallback) {
        std::u32string keys = codecs::FoldWord(given);
        const auto notSpace = [](char32_t k) { return k != ' ' && k != '\t'; };
        keys.erase(keys.begin(), std::find_if(keys.begin(), keys.end(), notSpace));
        keys.erase(std::find_if(keys.rbegin(), keys.rend(), notSpace).base(), keys.end());
        return keys.empty() ? codecs::FoldWord(fallback) : keys;
    };
    return {word(options.questionWord, kDefaultQuestionWord),
            word(options.answerWord, kDefaultAnswerWord)};
}

bool HasFourSExtension(const std::filesystem::path& path) {
    const std::string extension = path.extension().string();
    return extension == ".4s" || extension == ".4S";
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
           a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// Reads a file into a buffer in blocks. A large file is read on a thread of its own, so that
// the kernel copies the next blocks while the lines of the last ones are sorted; a small
// one, or where no thread can be had, by the caller in WaitBeyond.
class BlockReader {
public:
    struct State {
        std::size_t filled = 0; // bytes read so far
        bool done = false;      // the end of the file, the end of the buffer, or an error
        int error = 0;          // errno of a failed read
    };

    BlockReader(int fd, char* buffer, std::size_t capacity)
        : m_fd(fd), m_buffer(buffer), m_capacity(capacity) {
        if (capacity >= kThreadFrom) {
            try {
                m_thread = std::thread([this] { Run(); });
            } catch (const std::system_error&) {
                // read in WaitBeyond instead
            }
        }
    }
    BlockReader(const BlockReader&) = delete;
    BlockReader& operator=(const BlockReader&) = delete;
    ~BlockReader() {
        if (m_thread.joinable()) {
            {
                const std::lock_guard lock(m_mutex);
                m_stop = true;
            }
            m_thread.join();
        }
    }

    // Waits until more than `have` bytes have been read, or the reading is done.
    State WaitBeyond(std::size_t have) {
        if (!m_thread.joinable()) {
            if (!m_state.done) {
                ReadBlock();
            }
            return m_state;
        }
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_state.filled > have || m_state.done; });
        return m_state;
    }

private:
    static constexpr std::size_t kThreadFrom = std::size_t{4} << 20;

    void Run() {
        while (true) {
            {
                const std::lock_guard lock(m_mutex);
                if (m_stop || m_state.done) {
                    return;
                }
            }
            ReadBlock();
            m_changed.notify_one();
        }
    }

    // Only this thread changes `filled`, so the read itself needs no lock: the bytes
    // beyond `filled` belong to the reader until it publishes them.
    void ReadBlock() {
        const std::size_t filled = m_state.filled;
        const std::size_t room = std::min(kBlockSize, m_capacity - filled);
        ssize_t got = 0;
        do {
            got = ::read(m_fd, m_buffer + filled, room);
        } while (got < 0 && errno == EINTR);
        const int error = got < 0 ? errno : 0;
        const std::lock_guard lock(m_mutex);
        if (got > 0) {
            m_state.filled += static_cast<std::size_t>(got);
        }
        m_state.error = error;
        m_state.done = got <= 0 || m_state.filled == m_capacity;
    }

    const int m_fd;
    char* const m_buffer;
    const std::size_t m_capacity;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    State m_state;
    bool m_stop = false;
    std::thread m_thread; // last: it starts once everything above is set
};

} // namespace

// A package as read: the file's text in one buffer and where its parts are.
struct LoadedPackage {
    Bytes bytes;
    std::string converted; // the text of a UTF-16 file, turned into UTF-8
    std::string_view text;
    TextEncoding encoding = TextEncoding::Windows1251;
    TextEncoding scanEncoding = TextEncoding::Windows1251;
    PackageFormat format = PackageFormat::PlainText;
    char lineEnd = '\n';
    PackageIndex index;

    bool references = false; // the database's text export, with its character references
    PackageTexts Texts() const {
        return PackageTexts(text, scanEncoding, format, lineEnd, references);
    }
};

namespace {

// Reads an open regular file of `expected` bytes, sorting its lines as they arrive.
class PackageReader {
public:
    PackageReader(const std::filesystem::path& path, const LoadOptions& options,
                  std::size_t expected)
        : m_path(path), m_options(options), m_expected(expected), m_words(FoldedWords(options)) {}

    std::unique_ptr<LoadedPackage> Read(int fd) {
        m_package = std::make_unique<LoadedPackage>();
        // One byte more than expected, to see a file that has grown.
        m_package->bytes = AllocateBytes(m_expected + 1);
        BlockReader reader(fd, m_package->bytes.get(), m_expected + 1);
        while (!m_ended) {
            const BlockReader::State state = reader.WaitBeyond(m_filled);
            if (state.error != 0) {
                Refuse(m_path, ids::kIdsPackageReadFailed);
            }
            if (state.filled > m_expected) {
                Refuse(m_path, ids::kIdsPackageChanged);
            }
            if (state.filled == m_filled) {
                break; // the end of the file
            }
            m_filled = state.filled;
            if (m_options.progress && !m_options.progress(m_filled, m_expected)) {
                throw PackageLoadCancelled{m_path};
            }
            Take(false);
        }
        if (!m_ended && m_filled != m_expected) {
            Refuse(m_path, ids::kIdsPackageChanged);
        }
        if (!m_ended) {
            Take(true);
        }
        return std::move(m_package);
    }

private:
    // Sorts what has arrived: once the encoding is known, each complete line. A document
    // (Word, the database's XML) waits for its last byte and is then turned into text.
    void Take(bool atEnd) {
        const std::string_view read(m_package->bytes.get(), m_filled);
        if (!m_formatKnown) {
            if (!atEnd && read.size() < std::min(kFormatHeadBytes, m_expected)) {
                return;
            }
            m_document = ChooseDocumentReader(read);
            m_formatKnown = true;
        }
        if (m_document != nullptr) {
            if (atEnd) {
                ConvertDocument(read);
            }
            return;
        }
        if (!m_decided && !Decide(read, atEnd)) {
            return;
        }
        if (m_scanner) {
            const std::string_view text = read.substr(m_textStart);
            m_package->text = text.substr(0, m_scanner->Feed(text, atEnd));
            if (!m_reserved && read.size() >= kEstimateAfter && read.size() < m_expected) {
                // The questions of the first mebibytes tell how many the whole file holds.
                const double perByte =
                    static_cast<double>(m_scanner->Count()) / static_cast<double>(read.size());
                m_scanner->Reserve(
                    static_cast<std::size_t>(perByte * static_cast<double>(m_expected) * 1.1) + 64);
                m_reserved = true;
            }
            if (m_scanner->SawNul()) {
                Refuse(m_path, ids::kIdsPackageNotText);
            }
            if (m_scanner->Ended()) {
                atEnd = true; // nothing after Ctrl+Z counts
            }
        }
        if (atEnd) {
            if (!m_scanner) { // UTF-16: the whole file turned into UTF-8, then sorted
                ConvertUtf16(read);
            }
            m_package->index = m_scanner->Finish();
            const PackageTexts texts(m_package->text, m_package->scanEncoding, m_package->format,
                                     m_package->lineEnd);
            m_package->references = IsDatabaseTextExport(texts.Head());
            m_ended = true;
        }
    }

    // Settles the encoding, the line end and the layout once enough text has arrived: a
    // mebibyte, or the whole file. Text in plain ASCII waits for its first other byte,
    // which tells UTF-8 from the code pages.
    bool Decide(std::string_view read, bool atEnd) {
        if (m_options.encoding == TextEncoding::Auto && !atEnd) {
            if (read.size() < std::min(kDetectBytes, m_expected)) {
                return false;
            }
            const auto high =
                std::find_if(read.begin() + static_cast<std::ptrdiff_t>(m_ascii), read.end(),
                             [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
            m_ascii = static_cast<std::size_t>(high - read.begin());
            if (high == read.end() && read.size() < m_expected) {
                return false;
            }
        }
        TextEncoding encoding = m_options.encoding;
        if (encoding == TextEncoding::Auto) {
            encoding = DetectEncoding(read.substr(0, std::max(kDetectBytes, m_ascii + 4096)),
                                      ChosenWord(m_options.questionWord, kDefaultQuestionWord),
                                      ChosenWord(m_options.answerWord, kDefaultAnswerWord));
        }
        m_package->encoding = encoding;
        m_textStart = ByteOrderMarkLength(read, encoding);
        m_decided = true;
        if (encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be) {
            return true; // converted whole at the end
        }
        m_package->scanEncoding = encoding;
        StartScanner(read.substr(m_textStart), atEnd || read.size() == m_expected);
        return true;
    }

    // `whole` tells whether `text` is all of the text, not only its start.
    void StartScanner(std::string_view text, bool whole) {
        std::string_view head = text.substr(0, kDetectBytes);
        const std::size_t cut = head.find(kEndOfFile);
        if (cut != std::string_view::npos) {
            head = head.substr(0, cut);
            whole = true;
        } else if (head.size() < text.size()) {
            whole = false;
        }
        if (!LooksLikeText(head)) {
            Refuse(m_path, ids::kIdsPackageNotText);
        }
        // A CR that ends only a part may belong to a CR LF beyond it.
        if (!whole && head.ends_with('\r')) {
            head.remove_suffix(1);
        }
        m_package->lineEnd = DetectLineEnd(head);
        const FormatReader& lines =
            ChooseTextReader(head.substr(0, kFormatSample), m_package->scanEncoding, m_words,
                             m_package->lineEnd, m_document, HasFourSExtension(m_path));
        m_scanner.emplace(lines.Scanner(m_package->scanEncoding, m_words, m_package->lineEnd));
        m_package->format = m_scanner->Format();
    }

    void ConvertDocument(std::string_view read) {
        LoadedPackage& package = *m_package;
        package.converted = m_document->ToText({m_package->bytes.get(), read.size()}, m_path);
        package.bytes.reset();
        package.encoding = TextEncoding::Utf8;
        package.scanEncoding = TextEncoding::Utf8;
        const std::string_view text = package.converted;
        StartScanner(text, true);
        package.text = text.substr(0, m_scanner->Feed(text, true));
        package.index = m_scanner->Finish();
        m_ended = true;
    }

    void ConvertUtf16(std::string_view read) {
        LoadedPackage& package = *m_package;
        package.converted = codecs::Utf16ToUtf8(read.substr(m_textStart),
                                                package.encoding == TextEncoding::Utf16Be);
        package.bytes.reset();
        package.scanEncoding = TextEncoding::Utf8;
        const std::string_view text = package.converted;
        StartScanner(text, true);
        package.text = text.substr(0, m_scanner->Feed(text, true));
        if (m_scanner->SawNul()) {
            Refuse(m_path, ids::kIdsPackageNotText);
        }
    }

    const std::filesystem::path& m_path;
    const LoadOptions& m_options;
    const std::size_t m_expected;
    const HeadingWords m_words;
    std::unique_ptr<LoadedPackage> m_package;
    bool m_formatKnown = false;
    const FormatReader* m_document = nullptr; // null for a text file
    bool m_decided = false;
    std::optional<PackageScanner> m_scanner; // none for UTF-16 until it is converted
    std::size_t m_filled = 0;
    bool m_ended = false;        // sorted to the end of the text
    bool m_reserved = false;     // room made for the questions the file is likely to hold
    std::size_t m_textStart = 0; // past the byte-order mark
    std::size_t m_ascii = 0;     // known to be plain ASCII
};

// The package at `path`; null when there is no such file.
std::unique_ptr<LoadedPackage> ReadPackage(const std::filesystem::path& path,
                                           const LoadOptions& options) {
    // Without blocking: a FIFO would wait for a writer for ever.
    const FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.get() < 0) {
        switch (errno) {
        case ENOENT:
        case ENOTDIR:
            return nullptr;
        case EACCES:
        case EPERM:
            Refuse(path, ids::kIdsPackageAccessDenied);
        case ENXIO: // a socket
            Refuse(path, ids::kIdsPackageNotRegularFile);
        default:
            Refuse(path, ids::kIdsPackageOpenFailed);
        }
    }
    struct stat before {};
    if (::fstat(file.get(), &before) != 0) {
        Refuse(path, ids::kIdsPackageReadFailed);
    }
    if (S_ISDIR(before.st_mode)) {
        Refuse(path, ids::kIdsPackageIsFolder);
    }
    if (!S_ISREG(before.st_mode)) {
        Refuse(path, ids::kIdsPackageNotRegularFile);
    }
    // A regular file never blocks; reads without the flag are the plain kind.
    ::fcntl(file.get(), F_SETFL, ::fcntl(file.get(), F_GETFL) & ~O_NONBLOCK);
    const auto size = static_cast<std::uint64_t>(before.st_size);
    if (size > kMaxPackageSize) {
        // Rounded up, so that a file just over the limit never reads as the limit itself.
        constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
        const std::uint64_t sizeMiB = std::min<std::uint64_t>(size / kMiB + (size % kMiB != 0),
                                                              std::numeric_limits<int>::max());
        throw PackageReadError(path, FormatString(ids::kIdsPackageTooLarge, path.string(),
                                                  static_cast<int>(sizeMiB),
                                                  static_cast<int>(kMaxPackageSize / kMiB)));
    }
    // Whatever was found in the bytes, a file that another program changed meanwhile is
    // reported as changed: a cut racing with the read may hand over zeros that the file
    // never held.
    const auto refuseIfChanged = [&] {
        struct stat after {};
        if (::fstat(file.get(), &after) != 0 || !SameFile(before, after)) {
            Refuse(path, ids::kIdsPackageChanged);
        }
    };
    try {
        PackageReader reader(path, options, static_cast<std::size_t>(size));
        std::unique_ptr<LoadedPackage> package = reader.Read(file.get());
        refuseIfChanged();
        return package;
    } catch (const PackageReadError&) {
        refuseIfChanged();
        throw;
    } catch (const std::bad_alloc&) {
        Refuse(path, ids::kIdsPackageOutOfMemory);
    }
}

} // namespace

PackageReadError::PackageReadError(std::filesystem::path file)
    : std::runtime_error(FormatString(ids::kIdsFileGenericError, file.string())),
      path(std::move(file)) {
}

PackageReadError::PackageReadError(std::filesystem::path file, const std::string& message)
    : std::runtime_error(message), path(std::move(file)) {
}

CQuestionList::CQuestionList() = default;

CQuestionList::CQuestionList(CQuestionList&& other) noexcept
    : m_package(std::move(other.m_package)), m_position(std::exchange(other.m_position, -1)) {
}

CQuestionList& CQuestionList::operator=(CQuestionList&& other) noexcept {
    m_package = std::move(other.m_package);
    m_position = std::exchange(other.m_position, -1);
    return *this;
}

CQuestionList::~CQuestionList() = default;

bool CQuestionList::Load(const std::filesystem::path& path, const LoadOptions& options) {
    std::unique_ptr<LoadedPackage> package = ReadPackage(path, options);
    if (!package) {
        return false;
    }
    m_package = std::move(package);
    m_position = -1;
    return true;
}

TextEncoding CQuestionList::GetEncoding() const {
    return m_package ? m_package->encoding : TextEncoding::Windows1251;
}

bool CQuestionList::HasNext() const {
    return m_position < GetCount() - 1;
}

std::string CQuestionList::QuestionAt(int position) const {
    return m_package->Texts().WholeQuestion(
        m_package->index.items[static_cast<std::size_t>(position)]);
}

std::string CQuestionList::NextQuestion() {
    if (!HasNext()) {
        return std::string(kNoMoreQuestions);
    }
    ++m_position;
    return QuestionAt(m_position);
}

std::string CQuestionList::PreviousQuestion() {
    if (m_position <= 0) {
        return std::string(kNoPreviousQuestion);
    }
    --m_position;
    return QuestionAt(m_position);
}

std::string CQuestionList::CurrentAnswer() const {
    if (m_position < 0) {
        return {};
    }
    if (m_position < GetCount()) {
        return m_package->Texts().Answer(
            m_package->index.items[static_cast<std::size_t>(m_position)]);
    }
    return std::string(kAllQuestionsDone);
}

CQuestionItem CQuestionList::GetItem(int index) const {
    if (index < 0 || index >= GetCount()) {
        return {};
    }
    const auto& item = m_package->index.items[static_cast<std::size_t>(index)];
    return {m_package->Texts().WholeQuestion(item), m_package->Texts().Answer(item)};
}

int CQuestionList::TourOf(int index) const {
    if (index < 0 || index >= GetCount()) {
        return -1;
    }
    return m_package->index.items[static_cast<std::size_t>(index)].tour;
}

int CQuestionList::GetPosition() const {
    return m_position;
}

int CQuestionList::GetCount() const {
    return m_package ? static_cast<int>(m_package->index.items.size()) : 0;
}

std::string CQuestionList::GetIntroduction() const {
    return m_package ? m_package->Texts().Introduction(m_package->index) : std::string();
}

std::string CQuestionList::CurrentTour() const {
    if (m_position < 0 || m_position >= GetCount()) {
        return {};
    }
    return m_package->Texts().Tour(m_package->index,
                                   m_package->index.items[static_cast<std::size_t>(m_position)]);
}

std::string CQuestionList::CurrentNumber() const {
    if (m_position < 0 || m_position >= GetCount()) {
        return {};
    }
    std::string number =
        m_package->Texts().Number(m_package->index.items[static_cast<std::size_t>(m_position)]);
    return number.empty() ? std::to_string(m_position + 1) : number;
}

std::string CQuestionList::CurrentQuestionBody() const {
    if (m_position < 0 || m_position >= GetCount()) {
        return {};
    }
    return m_package->Texts().QuestionBody(
        m_package->index.items[static_cast<std::size_t>(m_position)]);
}

std::string CQuestionList::GoTo(int index) {
    if (index < 0 || index >= GetCount()) {
        return {};
    }
    m_position = index;
    return QuestionAt(m_position);
}

int CQuestionList::GetTourCount() const {
    return m_package ? static_cast<int>(m_package->index.tours.size()) : 0;
}

std::string CQuestionList::GetTourTitle(int tour) const {
    if (tour < 0 || tour >= GetTourCount()) {
        return {};
    }
    // The title is found through an item of that tour, as the texts hand titles out.
    ItemIndex item;
    item.tour = tour;
    return m_package->Texts().Tour(m_package->index, item);
}

int CQuestionList::GetTourOf(int index) const {
    if (index < 0 || index >= GetCount()) {
        return -1;
    }
    return m_package->index.items[static_cast<std::size_t>(index)].tour;
}

std::string CQuestionList::GetNumber(int index) const {
    if (index < 0 || index >= GetCount()) {
        return {};
    }
    std::string number =
        m_package->Texts().Number(m_package->index.items[static_cast<std::size_t>(index)]);
    return number.empty() ? std::to_string(index + 1) : number;
}

std::string CQuestionList::GetQuestionBody(int index) const {
    if (index < 0 || index >= GetCount()) {
        return {};
    }
    return m_package->Texts().QuestionBody(m_package->index.items[static_cast<std::size_t>(index)]);
}

bool IsMarkerLine(std::string_view windows1251Line, std::string_view windows1251Marker) {
    const std::u32string marker = codecs::FoldWord(DecodeWindows1251(windows1251Marker));
    if (marker.empty()) {
        return false;
    }
    // The loader's own answer: the answer word's line under the answer rules («Ответы:»,
    // «Ответ 2.»), any other word's under the question rules («Вопрос № 5 (дуплет).»), so
    // that «Вопросы» is never taken for «Вопрос».
    const bool answer = marker == codecs::FoldWord(kDefaultAnswerWord);
    HeadingWords words = answer ? HeadingWords{codecs::FoldWord(kDefaultQuestionWord), marker}
                                : HeadingWords{marker, codecs::FoldWord(kDefaultAnswerWord)};
    PackageScanner scanner(TextEncoding::Windows1251, PackageFormat::PlainText, std::move(words),
                           '\n');
    return scanner.IsHeading(windows1251Line, answer);
}

} // namespace halvestine
