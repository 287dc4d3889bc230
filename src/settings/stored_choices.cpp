#include "settings/stored_choices.h"

#include <utility>

#include "settings/settings_files.h"

namespace zimu {

namespace {

const QString kPortName = QStringLiteral("COM");
const QString kBaudName = QStringLiteral("BTL");
const QString kSendModeFile = QStringLiteral("end_fs_mode.txt");
const QString kTargetChoiceName = QStringLiteral("Gb_Dl_Dz");

QString txt(const QString& name) {
    return name + QStringLiteral(".TXT");
}

}  // namespace

StoredChoices::StoredChoices(ProgramFolder folder) : folder_(std::move(folder)) {}

QString StoredChoices::portFile() const {
    return folder_.savefile(txt(kPortName));
}

std::optional<int> StoredChoices::portNumber() const {
    return readIntSetting(portFile(), 0, kMaxPortNumber);
}

void StoredChoices::storePortNumber(int portNumber) const {
    SaveTextSetting(folder_, kPortName, QString::number(portNumber));
}

QString StoredChoices::baudFile() const {
    return folder_.savefile(txt(kBaudName));
}

std::optional<int> StoredChoices::baudIndex() const {
    return readIntSetting(baudFile(), 0, kMaxBaudIndex);
}

void StoredChoices::storeBaudIndex(int baudIndex) const {
    SaveTextSetting(folder_, kBaudName, QString::number(baudIndex));
}

std::optional<int> StoredChoices::sendMode() const {
    return readIntSetting(folder_.savefile(kSendModeFile), 0, kMaxSendMode);
}

void StoredChoices::storeSendMode(int sendMode) const {
    writeText(folder_.savefile(kSendModeFile), QString::number(sendMode));
}

std::optional<int> StoredChoices::targetChoice() const {
    return readIntSetting(folder_.savefile(txt(kTargetChoiceName)), 0, kMaxTargetChoice);
}

void StoredChoices::storeTargetChoice(int choiceIndex) const {
    SaveTextSetting(folder_, kTargetChoiceName, QString::number(choiceIndex));
}

}  // namespace zimu
