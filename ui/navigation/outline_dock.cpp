// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/navigation/outline_dock.h"

#include "resources/resource_ids.h"
#include "ui/common/qt_text.h"
#include "ui/navigation/outline_marks.h"
#include "ui/navigation/outline_model.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeView>

namespace halvestine {

COutlineDock::COutlineDock(const CQuestionList& list, QWidget* parent)
    : QDockWidget(TableString(ids::kIdsOutlineTitle), parent) {
    setObjectName(QStringLiteral("outline"));
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    m_model = new COutlineModel(list, this);
    m_marks = new COutlineMarks(*m_model, this);
    m_view = new QTreeView(this);
    m_view->setObjectName(QStringLiteral("outlineView"));
    // One height for every row, so the view never asks for the texts of rows it does not
    // show.
    m_view->setUniformRowHeights(true);
    m_view->setHeaderHidden(true);
    m_view->setTextElideMode(Qt::ElideRight);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setModel(m_model);
    m_view->header()->setStretchLastSection(false);
    m_view->header()->setSectionResizeMode(QHeaderView::Stretch);
    setWidget(m_view);
    connect(m_view, &QTreeView::activated, this, &COutlineDock::Choose);
    connect(m_view, &QTreeView::clicked, this, &COutlineDock::Choose);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        m_view->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        if (m_model->columnCount() > 1) {
            m_view->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
        }
    });
}

void COutlineDock::Choose(const QModelIndex& index) {
    const int question = m_model->QuestionAt(index);
    if (question >= 0 && !m_following) {
        emit QuestionChosen(question);
    }
}

void COutlineDock::Reset(const std::string& questionWord) {
    m_model->Reset(questionWord);
    OpenTours();
}

void COutlineDock::OpenTours() {
    // Beyond this many questions the tours stay closed, but for the current one's.
    constexpr int kOpenToursUpTo = 1000;
    if (!m_model->IndexOf(kOpenToursUpTo).isValid()) {
        m_view->expandAll();
    }
}

void COutlineDock::ShowMarks(TrainingSession* session) {
    // The tree is made anew with a column more or less: it opens and selects as it was.
    m_marks->Show(session);
    OpenTours();
    ShowCurrent(m_current);
}

void COutlineDock::ShowCurrent(int question) {
    m_current = question;
    m_following = true;
    const QModelIndex index = m_model->IndexOf(question);
    if (index.isValid()) {
        m_view->setCurrentIndex(index); // selects it and opens its tour
        m_view->scrollTo(index);
    } else {
        m_view->clearSelection();
        m_view->setCurrentIndex(QModelIndex());
    }
    m_following = false;
}

} // namespace halvestine
