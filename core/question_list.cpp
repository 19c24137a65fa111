#include "core/question_list.h"

#include "core/windows1251.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <memory>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace halvestine {

namespace {

constexpr std::string_view kQuestionMarker = "\xC2\xEE\xEF\xF0\xEE\xF1"; // Вопрос
constexpr std::string_view kAnswerMarker = "\xCE\xF2\xE2\xE5\xF2";       // Ответ
constexpr std::string_view kLineBreak = "\r\n";
constexpr char kEndOfFile = '\x1A';
constexpr std::size_t kBlockSize = std::size_t{1} << 20;

constexpr std::string_view kNoMoreQuestions = "Вопросов больше нет :(((";
constexpr std::string_view kNoPreviousQuestion = "Предыдущего вопроса нет :(((";
constexpr std::string_view kAllQuestionsDone = "Все вопросы закончились :((";

// Only ASCII white space is dropped before the marker: a no-break space (0xA0) is a
// character of the line like any other.
bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Closes the package on every way out of Load, the exceptional one included.
class FileHandle {
public:
    explicit FileHandle(int descriptor) : fd(descriptor) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    int get() const { return fd; }

private:
    int fd;
};

// A growing UTF-8 text that lines are decoded straight into. Unlike std::string it can
// hand the decoder room beyond its end without filling that room first.
class TextBuffer {
public:
    void Clear() { size = 0; }

    void AppendLineBreak() {
        Reserve(kLineBreak.size());
        std::memcpy(data.get() + size, kLineBreak.data(), kLineBreak.size());
        size += kLineBreak.size();
    }

    void AppendDecoded(std::string_view windows1251) {
        Reserve(DecodedCapacity(windows1251.size()));
        size = static_cast<std::size_t>(DecodeWindows1251Into(data.get() + size, windows1251) -
                                        data.get());
    }

    // A copy of exactly the text's size: the buffer itself is kept for the next text.
    std::string Text() const { return std::string(data.get(), size); }

private:
    void Reserve(std::size_t extra) {
        if (capacity - size >= extra) {
            return;
        }
        const std::size_t wanted = std::max(size + extra, 2 * capacity);
        auto grown = std::make_unique_for_overwrite<char[]>(wanted);
        std::memcpy(grown.get(), data.get(), size);
        data = std::move(grown);
        capacity = wanted;
    }

    std::unique_ptr<char[]> data = std::make_unique_for_overwrite<char[]>(kInitialCapacity);
    std::size_t size = 0;
    std::size_t capacity = kInitialCapacity;
    static constexpr std::size_t kInitialCapacity = 256;
};

// Sorts the lines of one package into a fresh introduction and fresh items, so that the
// list takes them over only once the whole file has been read.
//
// Decoding is deferred: the lines that go one after another into the same text are often
// one run of the file, separated there by exactly the CR LF the text puts between them, and
// CR LF decodes to itself. Such a run is decoded in one go instead of line by line. The run
// points into the caller's buffer, so the caller calls Flush before that buffer changes.
class PackageReader {
public:
    enum class State { ReadingIntroduction, ReadingQuestion, ReadingAnswer };

    void Line(std::string_view line) {
        if (IsMarkerLine(line, kQuestionMarker)) {
            Flush();
            if (state != State::ReadingIntroduction) {
                AppendItem();
            }
            pendingQuestion.Clear();
            pendingAnswer.Clear();
            Start(pendingQuestion, line);
            state = State::ReadingQuestion;
        } else if (IsMarkerLine(line, kAnswerMarker)) {
            // A second answer marker within one question drops the answer gathered so far.
            Flush();
            pendingAnswer.Clear();
            Start(pendingAnswer, line);
            state = State::ReadingAnswer;
        } else {
            TextBuffer& target = state == State::ReadingIntroduction ? introduction
                                 : state == State::ReadingQuestion   ? pendingQuestion
                                                                     : pendingAnswer;
            if (&target == runTarget && FollowsRunAfterLineBreak(line)) {
                run = std::string_view(
                    run.data(), static_cast<std::size_t>(line.data() + line.size() - run.data()));
            } else {
                Flush();
                target.AppendLineBreak();
                Start(target, line);
            }
        }
    }

    // Decodes the run gathered so far into its text.
    void Flush() {
        if (runTarget != nullptr) {
            runTarget->AppendDecoded(run);
            runTarget = nullptr;
        }
    }

    void Finish() {
        Flush();
        if (state != State::ReadingIntroduction) {
            AppendItem();
        }
    }

    // The items are gathered in chunks that never move, and moved into a list of their
    // exact count at the end: a growing vector would write its items into fresh memory
    // again at every growth, and a page of fresh memory is costly. Each chunk is freed
    // right after its items have moved, while it is still in the cache.
    std::vector<CQuestionItem> TakeItems() {
        std::vector<CQuestionItem> list;
        list.reserve(itemCount);
        for (auto& chunk : chunks) {
            std::move(chunk.begin(), chunk.end(), std::back_inserter(list));
            chunk = {};
        }
        chunks.clear();
        itemCount = 0;
        return list;
    }

    TextBuffer introduction;

private:
    void Start(TextBuffer& target, std::string_view line) {
        runTarget = &target;
        run = line;
    }

    // Whether the line begins right after the run's end and a CR LF in the same buffer.
    bool FollowsRunAfterLineBreak(std::string_view line) const {
        const char* runEnd = run.data() + run.size();
        return line.data() == runEnd + kLineBreak.size() &&
               std::string_view(runEnd, kLineBreak.size()) == kLineBreak;
    }

    // The pending texts stay as reusable buffers; each item gets copies of exactly their size.
    void AppendItem() {
        if (chunks.empty() || chunks.back().size() == kChunkItems) {
            chunks.emplace_back().reserve(kChunkItems);
        }
        chunks.back().emplace_back(pendingQuestion.Text(), pendingAnswer.Text());
        ++itemCount;
    }

    static constexpr std::size_t kChunkItems = 1024;
    std::vector<std::vector<CQuestionItem>> chunks;
    std::size_t itemCount = 0;

    State state = State::ReadingIntroduction;
    TextBuffer pendingQuestion;
    TextBuffer pendingAnswer;
    TextBuffer* runTarget = nullptr; // the text the run belongs to; none when no run is open
    std::string_view run;
};

// A line that ended at LF loses the CR in front of it; a CR anywhere else is kept.
void Deliver(PackageReader& reader, std::string_view line, bool endedByLineFeed) {
    if (endedByLineFeed && !line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    reader.Line(line);
}

// Reads the open file in large blocks and hands each line to the reader. Lines are taken
// straight from the block; only a line that spans blocks is gathered in a buffer.
void ReadLines(int fd, const std::filesystem::path& path, PackageReader& reader) {
    const auto block = std::make_unique_for_overwrite<char[]>(kBlockSize);
    std::string partial;
    bool ended = false;
    while (!ended) {
        const ssize_t got = ::read(fd, block.get(), kBlockSize);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw PackageReadError(path);
        }
        if (got == 0) {
            break;
        }
        std::string_view data(block.get(), static_cast<std::size_t>(got));
        if (const void* stop = std::memchr(data.data(), kEndOfFile, data.size())) {
            data = data.substr(0, static_cast<const char*>(stop) - data.data());
            ended = true;
        }
        while (!data.empty()) {
            const void* found = std::memchr(data.data(), '\n', data.size());
            if (found == nullptr) {
                partial.append(data);
                break;
            }
            const auto length =
                static_cast<std::size_t>(static_cast<const char*>(found) - data.data());
            if (partial.empty()) {
                Deliver(reader, data.substr(0, length), true);
            } else {
                partial.append(data.substr(0, length));
                Deliver(reader, partial, true);
                reader.Flush();
                partial.clear();
            }
            data.remove_prefix(length + 1);
        }
        reader.Flush(); // the next read overwrites the block
    }
    // The last line needs no line end; a line end after it adds no empty line.
    if (!partial.empty()) {
        Deliver(reader, partial, false);
        reader.Flush();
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

bool IsMarkerLine(std::string_view windows1251Line, std::string_view windows1251Marker) {
    std::size_t start = 0;
    while (start < windows1251Line.size() && IsAsciiSpace(windows1251Line[start])) {
        ++start;
    }
    const std::string_view rest = windows1251Line.substr(start);
    if (rest.size() < windows1251Marker.size()) {
        return false;
    }
    return EqualsIgnoreCaseWindows1251(rest.substr(0, windows1251Marker.size()), windows1251Marker);
}

bool CQuestionList::Load(const std::filesystem::path& path, const LoadOptions& /*options*/) {
    const FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        return false;
    }
    PackageReader reader;
    ReadLines(file.get(), path, reader);
    reader.Finish();
    items = reader.TakeItems();
    introduction = reader.introduction.Text();
    position = -1;
    return true;
}

bool CQuestionList::HasNext() const {
    return position < GetCount() - 1;
}

std::string CQuestionList::NextQuestion() {
    if (!HasNext()) {
        return std::string(kNoMoreQuestions);
    }
    ++position;
    return items[static_cast<std::size_t>(position)].question;
}

std::string CQuestionList::PreviousQuestion() {
    if (position <= 0) {
        return std::string(kNoPreviousQuestion);
    }
    --position;
    return items[static_cast<std::size_t>(position)].question;
}

std::string CQuestionList::CurrentAnswer() const {
    if (position < 0) {
        return {};
    }
    if (position < GetCount()) {
        return items[static_cast<std::size_t>(position)].answer;
    }
    return std::string(kAllQuestionsDone);
}

TextEncoding CQuestionList::GetEncoding() const {
    return encoding;
}

int CQuestionList::GetPosition() const {
    return position;
}

int CQuestionList::GetCount() const {
    return static_cast<int>(items.size());
}

std::string CQuestionList::GetIntroduction() const {
    return introduction;
}

} // namespace halvestine
