// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/navigation/outline_marks.h"

#include "resources/resource_ids.h"
#include "training/training_session.h"
#include "ui/common/qt_text.h"
#include "ui/navigation/outline_model.h"

namespace halvestine {
namespace {

int MarkString(Mark mark) {
    switch (mark) {
    case Mark::Taken:
        return ids::kIdsOutlineMarkTaken;
    case Mark::NotTaken:
        return ids::kIdsOutlineMarkNotTaken;
    case Mark::Disputed:
        return ids::kIdsOutlineMarkDisputed;
    case Mark::None:
        break;
    }
    return ids::kIdsOutlineMarkNone;
}

} // namespace

COutlineMarks::COutlineMarks(COutlineModel& model, QObject* parent)
    : QObject(parent), m_model(model) {
}

// The listener captures this object, so it has to be taken off a session that lives on.
COutlineMarks::~COutlineMarks() {
    Forget();
}

void COutlineMarks::Forget() {
    if (m_session != nullptr) {
        m_session->RemoveListener(m_listener);
        m_session = nullptr;
    }
}

void COutlineMarks::Show(TrainingSession* session) {
    // The old listener goes first, or changes in the earlier training would still reach the model.
    Forget();
    m_session = session;
    if (session == nullptr) {
        m_model.SetMarks({});
        return;
    }
    // No marks are stored: the model calls this whenever a cell is asked for, so the session
    // pointer must stay valid until the next Show.
    m_model.SetMarks([session](int question) { return Text(*session, question); });
    m_listener = session->AddListener([this](const TrainingChange& change) {
        if (change.question >= 0) {
            m_model.MarksChanged(change.question, change.question);
        } else if (change.kind == TrainingChange::Kind::Teams) {
            // Each row holds one mark per team, so a change of teams can alter every row.
            m_model.MarksChanged(0, m_session->QuestionCount() - 1);
        }
    });
}

QString COutlineMarks::Text(const TrainingSession& session, int question) {
    if (question < 0 || question >= session.QuestionCount()) {
        return {};
    }
    // Tested before the teams, because the word for a removed question stands in place of any
    // marks already given.
    if (session.IsRemoved(question)) {
        return TableString(ids::kIdsOutlineMarkRemoved);
    }
    QString marks;
    for (int team = 0; team < session.TeamCount(); ++team) {
        marks += TableString(MarkString(session.GetMark(team, question)));
    }
    return marks;
}

} // namespace halvestine
