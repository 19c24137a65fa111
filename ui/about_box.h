#pragma once

#include "ui/version_info.h"

#include <QDialog>

#include <memory>
#include <string>

class QLabel;
class QPushButton;

namespace halvestine {

class DialogLayout;

// The About box: the product name and the version read from the program's version block.
class CAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit CAboutBox(QWidget* owner = nullptr, VersionLookup lookup = LookUpProgramVersion);
    ~CAboutBox() override;

    QLabel* VersionLabel() const { return versionLabel; }
    QPushButton* OkButton() const { return okButton; }

private:
    void OnInitDialog();

    std::string version; // the version text, shown in label 1004
    VersionLookup lookup;
    std::unique_ptr<DialogLayout> layout;
    QLabel* versionLabel = nullptr;
    QPushButton* okButton = nullptr;
};

} // namespace halvestine
