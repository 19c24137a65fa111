// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <string>

class QWidget;

namespace halvestine {

// The questions a training asks with «Да» and «Нет» (continue a training, remove a team,
// delete a training). The frame gets the real boxes; tests answer them without a dialog.
class TrainingQuestions {
public:
    virtual ~TrainingQuestions() = default;
    // True for «Да».
    virtual bool Ask(QWidget* owner, const std::string& text) = 0;
};

// QMessageBox with the caption "Halvestine" and the buttons «Да» and «Нет», «Да» first.
class SystemTrainingQuestions : public TrainingQuestions {
public:
    bool Ask(QWidget* owner, const std::string& text) override;
};

} // namespace halvestine
