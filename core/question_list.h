// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "core/text_encoding.h"
#include "resources/heading_words.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace halvestine {

// A package that could not be read, or that cannot be taken as a package; what() is the
// message for the user.
struct PackageReadError : std::runtime_error {
    explicit PackageReadError(std::filesystem::path file);
    PackageReadError(std::filesystem::path file, const std::string& message);
    std::filesystem::path path;
};

// A load that its progress callback called off. Deliberately not a std::exception: a
// window that reports errors must not take it for one.
struct PackageLoadCancelled {
    std::filesystem::path path;
};

// The largest package the loader reads: far above any real package, and low enough that the
// program stays well under a gibibyte with it loaded.
inline constexpr std::uint64_t kMaxPackageSize = std::uint64_t{512} << 20;

// How a package is read: its encoding and the two heading words (UTF-8; an empty word
// stands for its default).
struct LoadOptions {
    TextEncoding encoding = TextEncoding::Auto;
    std::string questionWord{kDefaultQuestionWord};
    std::string answerWord{kDefaultAnswerWord};
    // Called now and then from the loading thread with the bytes read so far and the
    // file's size; returning false cancels the load (PackageLoadCancelled).
    std::function<bool(std::uint64_t done, std::uint64_t total)> progress;
};

// One question with its answer, as the package gives them: UTF-8, CR LF between lines.
struct CQuestionItem {
    std::string question;
    std::string answer;
};

struct LoadedPackage;

// The loaded question package and the quiz's position in it. Texts handed out are UTF-8
// with CR LF between lines. Moving a list is cheap and leaves the source empty.
class CQuestionList {
public:
    CQuestionList();
    CQuestionList(CQuestionList&& other) noexcept;
    CQuestionList& operator=(CQuestionList&& other) noexcept;
    ~CQuestionList();

    // Reads a package: false when the file does not exist (nothing changes then); true when
    // it was read, whatever it held, and then it replaces the package before: items,
    // introduction, position -1. A file that cannot be taken (not a regular file, too
    // large, unreadable, changed while read, not text, out of memory) throws
    // PackageReadError, a cancelled load PackageLoadCancelled; both leave the list as it
    // was. Touches no global state, so it may run on any thread.
    bool Load(const std::filesystem::path& path, const LoadOptions& options = {});
    // The encoding the loaded package was read in.
    TextEncoding GetEncoding() const;

    bool HasNext() const;
    std::string NextQuestion(); // the tour header block above the question, if any
    std::string PreviousQuestion();
    std::string CurrentAnswer() const; // empty text while the position is -1
    int GetPosition() const;
    int GetCount() const;
    std::string GetIntroduction() const;

    // The current question's tour title; empty without tours or while the position is -1.
    std::string CurrentTour() const;
    // The current question's number as the package writes it, else its place from 1.
    std::string CurrentNumber() const;
    // The current question's text without the tour header block above it.
    std::string CurrentQuestionBody() const;
    // The question (with its tour header block) and the answer at an index from 0; empty
    // texts outside the list. The position does not move.
    CQuestionItem GetItem(int index) const;
    // The tour of the question at an index, numbered from 0 in the package's order; -1 for a
    // question above the first tour, in a package without tours, or outside the list.
    int TourOf(int index) const;

    // Moves to the question at an index from 0 and hands out its text as NextQuestion does;
    // an index outside the list changes nothing and gives empty text.
    std::string GoTo(int index);
    // How many tours the package has, and the title of one from 0 (empty outside them).
    int GetTourCount() const;
    std::string GetTourTitle(int tour) const;
    // The tour of the question at an index; -1 before the first tour and outside the list.
    int GetTourOf(int index) const;
    // The question's number at an index as the package writes it, else its place from 1;
    // empty outside the list.
    std::string GetNumber(int index) const;
    // The question's text at an index without its tour header block; empty outside the list.
    std::string GetQuestionBody(int index) const;

private:
    std::string QuestionAt(int position) const;

    std::unique_ptr<const LoadedPackage> m_package; // null while nothing is loaded
    int m_position = -1;
};

// Whether a Windows-1251 line is a heading of the marker word ("Вопрос 5.", "Ответ:"...) under
// the rules the loader follows; letter case and leading white space are ignored.
bool IsMarkerLine(std::string_view windows1251Line, std::string_view windows1251Marker);

} // namespace halvestine
