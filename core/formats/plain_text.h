// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

// How a package's text is sorted into introduction, tours, questions and answers, and how
// those parts are turned into the texts the list hands out. Internal to core: the loader
// keeps the package as it is in the file and records only where each part begins and ends;
// a part is decoded when it is shown.

#include "core/formats/document_reader.h"
#include "core/text_encoding.h"
#include "resources/heading_words.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace halvestine {

// The two layouts of a package's lines: plain text with heading words (Word documents and
// the database's XML are turned into it), or the 4s format of the package tool.
enum class PackageFormat { PlainText, FourS };

// Where a piece of the package's text begins and ends (offsets into the text).
struct TextRange {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
};

// One question as offsets into the text. The whole question runs from blockBegin (its tour
// header block, or the question itself when there is none) to questionEnd.
struct ItemIndex {
    std::uint32_t blockBegin = 0;
    std::uint32_t questionBegin = 0;
    std::uint32_t questionEnd = 0;
    std::uint32_t answerBegin = 0; // equal to answerEnd when there is no answer
    std::uint32_t answerEnd = 0;
    TextRange number;          // the number as written; empty when the heading has none
    std::int32_t counted = -1; // the 4s question counter's number; -1 when not counted
    std::int32_t tour = -1;    // index of the tour title; -1 when no tour has begun
};

// Everything the reader found.
struct PackageIndex {
    std::vector<ItemIndex> items;
    std::vector<TextRange> tours;
    TextRange introduction;
    bool hasIntroduction = false; // false when the first line already opened a question
};

// The heading words as folded characters.
using QualifierKeys = std::array<std::u32string, std::size(kQuestionQualifiers)>;

// The question qualifiers folded as the lines are.
QualifierKeys FoldedQualifiers();

struct HeadingWords {
    std::u32string question;
    std::u32string answer;
    QualifierKeys qualifiers = FoldedQualifiers();
};

// The byte that ends a line: LF, or CR for a text that has no LF at all (old Mac files).
char DetectLineEnd(std::string_view sample);

// Sorts the lines of a text that arrives in parts. `scanEncoding` is UTF-8 or a single-byte
// code page.
class PackageScanner {
public:
    PackageScanner(TextEncoding scanEncoding, PackageFormat format, HeadingWords words,
                   char lineEnd);

    // Sorts the lines of `text` not sorted yet; `text` is all of the text so far (the same
    // bytes as before, and perhaps more). Without `atEnd`, a last line without its line end
    // waits for the next call. The first Ctrl+Z ends the text: returns where the text ends,
    // so far.
    std::uint32_t Feed(std::string_view text, bool atEnd);
    // Whether the text holds a NUL byte, which no text has.
    bool SawNul() const { return m_sawNul; }
    // Whether a Ctrl+Z has ended the text.
    bool Ended() const { return m_cut != kNoCut; }
    PackageFormat Format() const { return m_format; }
    // How many questions have been found so far.
    std::size_t Count() const { return m_index.items.size(); }
    // Makes room for this many questions at once, so that a large package's index is not
    // copied again and again as it grows.
    void Reserve(std::size_t count) { m_index.items.reserve(count); }
    PackageIndex Finish();
    // Whether one line, taken by itself, is a question heading (or an answer heading).
    bool IsHeading(std::string_view line, bool answer);

private:
    enum class State { Introduction, TourBlock, Question, Answer };
    enum class Kind {
        Text,
        Blank,
        Question,
        Numbered,
        Answer,
        Tour,
        BareTour,
        // 4s marks
        AnswerPart,
        Header,
        QuestionNumber,
        CounterNumber,
    };
    struct Line {
        Kind kind = Kind::Text;
        TextRange number;
        int value = -1;        // the number's value; -1 when none
        bool warmUp = false;   // «Разминочный»/«Нулевой»
        bool tab = false;      // a tab after the number, as Word's numbered lists write it
        bool indented = false; // blanks before the number
        TextRange content;     // a 4s line after its mark
    };

    void TakeLine(std::uint32_t begin, std::uint32_t stop);
    Line ClassifyPlain(std::uint32_t begin, std::uint32_t end) const;
    Line ClassifyFourS(std::uint32_t begin, std::uint32_t end) const;
    void TakePlain(const Line& line, std::uint32_t begin, std::uint32_t end);
    void TakeFourS(const Line& line, std::uint32_t begin, std::uint32_t end);
    void StartQuestion(std::uint32_t begin);
    void StartAnswer(std::uint32_t begin);
    void StartBlock(std::uint32_t begin);
    void StartTour(TextRange title, bool titleFollows);
    void CloseOpenPart();

    std::string_view m_text;
    TextEncoding m_scanEncoding;
    PackageFormat m_format;
    HeadingWords m_words;
    char m_lineEnd;
    bool MayBeHeading(const char* begin, const char* end) const;
    bool MayBegin(char32_t key) const;

    std::u32string m_firstKeys;         // what a heading may begin with, after its spaces
    std::uint64_t m_asciiFirst[2] = {}; // the same for ASCII keys, as bits
    std::uint32_t m_cyrillicFirst = 0;  // and for а..я
    bool m_checkSecondKey = false;
    std::uint32_t m_secondKeys[32] = {}; // for a first letter а..я, the second letters
    std::uint32_t m_anySecondKey = 0;    // the first letters after which anything may come
    std::array<char32_t, 256> m_keys{};  // the folded key of each byte of a code page
    bool m_mayBeHeading[256] = {};       // by the first byte of a line

    static constexpr std::uint32_t kNoCut = 0xFFFFFFFF;
    std::uint32_t m_next = 0;     // where the first line not sorted yet begins
    std::uint32_t m_scan = 0;     // where the search for line ends goes on
    std::uint32_t m_cut = kNoCut; // where Ctrl+Z ended the text
    bool m_sawNul = false;
    std::uint32_t m_lines = 0;
    State m_state = State::Introduction;
    ItemIndex m_item;
    std::uint32_t m_blockBegin = 0;
    std::uint32_t m_lastEnd = 0;      // where the text of the line before ends
    bool m_lastAnnouncesList = false; // the line before ends in a colon
    int m_lastNumber = -1;            // the number the line before begins with; -1 when none
    bool m_lastTab = false;           // and whether a tab follows that number
    int m_expected = -1;              // the number the next numbered question must have
    // How the questions of this tour (or of the package before its first tour) are opened:
    // by the question word («Вопрос 5.») or by a number («5.»). Once it is known, the other
    // form is text.
    enum class Numbering { Undecided, Headed, Numbered };
    Numbering m_numbering = Numbering::Undecided;
    int m_headed = 0;       // questions of the tour opened by the question word
    int m_listNumber = -1;  // the last numbered line of this paragraph of a field; -1 none
    bool m_listTab = false; // and whether a tab follows its number
    bool m_titleFollows = false;
    std::int32_t m_tour = -1;
    TextRange m_pendingNumber;
    std::int32_t m_counter = 0;
    PackageIndex m_index;
};

// The texts of a sorted package, decoded as they are asked for: UTF-8, CR LF between lines.
class PackageTexts {
public:
    // `references`: the text is the question database's text export, whose character
    // references («&quot;», «&#769;») stand for their characters.
    PackageTexts(std::string_view text, TextEncoding scanEncoding, PackageFormat format,
                 char lineEnd, bool references = false);

    std::string Introduction(const PackageIndex& index) const;
    std::string Head() const;                               // the first few hundred bytes, decoded
    std::string WholeQuestion(const ItemIndex& item) const; // tour block above the question
    std::string QuestionBody(const ItemIndex& item) const;
    std::string Answer(const ItemIndex& item) const;
    std::string Number(const ItemIndex& item) const; // empty when the package gives none
    std::string Tour(const PackageIndex& index, const ItemIndex& item) const;

private:
    std::string Decode(std::uint32_t begin, std::uint32_t end) const;

    std::string_view m_text;
    TextEncoding m_scanEncoding;
    PackageFormat m_format;
    char m_lineEnd;
    bool m_references;
};

// Plain text with heading words («Вопрос 1.», «Ответ:», «Тур 2»), and the text Word
// documents and the database's XML are turned into.
class PlainTextReader final : public FormatReader {
public:
    DocumentFormat Format() const override { return DocumentFormat::PlainText; }
    bool Recognises(std::string_view /*head*/) const override { return false; }
    PackageScanner Scanner(TextEncoding scanEncoding, const HeadingWords& words,
                           char lineEnd) const override {
        return PackageScanner(scanEncoding, PackageFormat::PlainText, words, lineEnd);
    }
};

// Whether a text (UTF-8) opens as the question database's text export does: «Чемпионат:».
bool IsDatabaseTextExport(std::string_view utf8Head);

} // namespace halvestine
