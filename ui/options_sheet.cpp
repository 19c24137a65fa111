#include "ui/options_sheet.h"

#include "resources/resource_ids.h"

namespace halvestine {

CDorvantSheet::CDorvantSheet(std::filesystem::path file) : settingsFile(std::move(file)) {
    LoadSettings();
}

CDorvantSheet::~CDorvantSheet() {
    if (settings.SaveOnExit != 0) {
        SaveSettings();
    }
}

void CDorvantSheet::LoadSettings() {
    halvestine::LoadSettings(settings, settingsFile);
}

bool CDorvantSheet::SaveSettings() {
    return halvestine::SaveSettings(settings, settingsFile);
}

std::string CDorvantSheet::GetWarningSound(int k) const {
    return halvestine::GetWarningSound(settings, k);
}

// The sheet's window is being written; until then the command opens nothing.
int CDorvantSheet::DoModal(QWidget*, FileChooser&, MessageBoxes&) {
    return ids::kIdCancel;
}

} // namespace halvestine
