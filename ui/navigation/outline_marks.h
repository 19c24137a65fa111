// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <QObject>
#include <QString>

namespace halvestine {

class COutlineModel;
class TrainingSession;

// A training's marks beside the outline's questions, kept current while the training
// lasts: each team's mark in the teams' order, «снят» for a question taken out of the game.
class COutlineMarks : public QObject {
    Q_OBJECT
public:
    COutlineMarks(COutlineModel& model, QObject* parent);
    ~COutlineMarks() override;

    // Shows this training's marks; nullptr takes them away. The session must outlive the
    // showing, or be taken away first.
    void Show(TrainingSession* session);

    // The marks of one question, as the outline's column shows them.
    static QString Text(const TrainingSession& session, int question);

private:
    void Forget();

    COutlineModel& m_model;
    TrainingSession* m_session = nullptr;
    int m_listener = 0;
};

} // namespace halvestine
