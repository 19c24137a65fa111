// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "training/training_record.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace halvestine {

// Every training, kept in one SQLite database (trainings.sqlite). Each change is committed
// as it is made, so that a crash loses at most the change being made. A change that cannot
// be written (a full disk, a folder that cannot be written, another copy holding the file)
// is kept in memory and written with the next change that can be; the problem is told once
// through the problem handler, and again only after the store has written once more.
class TrainingStore {
public:
    // How the database was opened.
    enum class OpenState {
        Ready,    // read and written as usual
        Fresh,    // a new file was started (none was there)
        SetAside, // the file was damaged or of a newer schema: moved aside, a new one started
        ReadOnly, // another copy of the program holds it: read, nothing written
        InMemory, // the folder cannot be written: kept in memory only, written when it can be
    };

    // Opens or creates the database at `file`; never throws. What happened is OpenState()
    // and, where the user must be told, OpenMessage() (Russian, the file named).
    explicit TrainingStore(std::filesystem::path file);
    ~TrainingStore();
    TrainingStore(const TrainingStore&) = delete;
    TrainingStore& operator=(const TrainingStore&) = delete;

    OpenState State() const;
    const std::string& OpenMessage() const; // empty when there is nothing to say
    // Where a damaged file was moved (trainings.sqlite.damaged-<date>); empty otherwise.
    const std::filesystem::path& SetAsidePath() const;
    // Told, with a message for the user, when a change could not be written.
    void SetProblemHandler(std::function<void(const std::string& message)> handler);

    // A new training: the record's teams, marks and answers are kept with it. Returns the
    // record as kept (its id and its teams' ids filled in).
    TrainingRecord Create(TrainingRecord record);
    std::optional<TrainingRecord> Load(std::int64_t training) const;
    // The unfinished training of the package with this hash that was changed last.
    std::optional<TrainingSummary> FindUnfinished(const std::string& packageHash) const;
    // Every training, the one started last first.
    std::vector<TrainingSummary> List() const;
    void Delete(std::int64_t training);

    std::int64_t AddTeam(std::int64_t training, const std::string& name); // at the end
    void RenameTeam(std::int64_t team, const std::string& name);
    void RemoveTeam(std::int64_t team); // with its marks and answers
    void ReorderTeams(std::int64_t training, const std::vector<std::int64_t>& teams);

    void SetMark(std::int64_t team, int question, Mark mark);
    void SetAnswer(std::int64_t team, int question, const std::string& answer);
    void SetRemoved(std::int64_t training, int question, bool removed);
    void SetPosition(std::int64_t training, int position, bool answerShown);
    void SetFinished(std::int64_t training, bool finished);
    // The package was found at another path (same content): the training follows it.
    void SetPackagePath(std::int64_t training, const std::filesystem::path& path);

    // Writes what earlier failures kept in memory; true when nothing is left unwritten.
    bool Flush();

    // Where the time of a change comes from (seconds since 1970); the system clock unless
    // a test sets another.
    void SetClock(std::function<std::int64_t()> clock);
    // Whether every commit also waits for the disk to have it (SQLite's synchronous FULL:
    // each survives a power cut) or only for the system to have it (NORMAL, the default:
    // each survives a crash of the program, and a checkpoint every few seconds puts them on
    // the disk). For measuring both.
    void SetPowerCutSafe(bool safe);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace halvestine
