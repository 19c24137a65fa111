// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace halvestine {

// A team's mark on one question: «взят», «не взят», «спорный», or none yet (the rating
// site's 1, 0, ? and an empty cell).
enum class Mark : std::uint8_t { None = 0, Taken = 1, NotTaken = 2, Disputed = 3 };

// What was played with the package: a training of ЧГК, or a брейн-ринг match.
enum class GameKind : std::uint8_t { Training = 0, BrainRing = 1 };

struct TrainingTeam {
    std::int64_t id = 0; // the store's own; 0 until the team is kept
    std::string name;    // UTF-8
};

// One training as it is kept: the package it was played with, its teams, every mark and
// typed answer, and where the reader stood. Texts are UTF-8.
struct TrainingRecord {
    std::int64_t id = 0;        // the store's own; 0 until the training is kept
    std::string packageHash;    // SHA-256 of the package file's bytes, 64 lower-case hex digits
    std::string packagePath;    // where the package was when last opened
    std::string packageTitle;   // the package's own title, else its file name
    std::int64_t startedAt = 0; // seconds since 1970-01-01 UTC
    std::int64_t updatedAt = 0;
    GameKind kind = GameKind::Training;
    int questionCount = 0;
    int position = -1; // the question shown, from 0; -1 at the introduction
    bool answerShown = false;
    bool finished = false;
    std::vector<TrainingTeam> teams; // in their order on screen
    // Per question (questionCount entries): «снят» for every team (the rating site's X).
    std::vector<bool> removed;
    // marks[t][q] and answers[t][q]: team t (as in `teams`), question q; each inner vector
    // has questionCount entries.
    std::vector<std::vector<Mark>> marks;
    std::vector<std::vector<std::string>> answers;
};

// One line of «Все тренировки…»: enough to list a training without loading it.
struct TrainingSummary {
    std::int64_t id = 0;
    std::string packageHash;
    std::string packagePath;
    std::string packageTitle;
    std::int64_t startedAt = 0;
    std::int64_t updatedAt = 0;
    GameKind kind = GameKind::Training;
    int questionCount = 0;
    int position = -1;
    bool finished = false;
    std::vector<std::string> teamNames; // in their order
    std::vector<int> teamTaken;         // questions taken by each team, «снят» left out
};

} // namespace halvestine
