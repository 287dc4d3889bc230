// Every settings file the program reads from "savefiles": the first byte chooses
// the file, the rest is its content. Each reader must take any bytes and give its
// value or its default.
#include <QStringList>

#include "captions/static_params_file.h"
#include "fuzz_support.h"
#include "settings/file_names.h"
#include "settings/program_folder.h"
#include "settings/qr_content_default.h"
#include "settings/settings_files.h"
#include "settings/stored_choices.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {  // NOLINT
    using namespace zimu;
    if (size == 0) {
        return 0;
    }
    const QLatin1String names[] = {
        files::kPortChoiceFile,
        files::kBaudChoiceFile,
        files::kSendModeFile,
        files::kTargetChoiceFile,
        files::kStaticLargeParamsFile,
        files::kStaticSmallParamsFile,
        files::kQrContentFile,
        files::kPictureSettingsFile,
        files::kStaticCaptionControlsFile,
        files::kScrollLargeTextFile,
        files::kKeyboardChoiceFile,
    };
    const QLatin1String name = names[data[0] % std::size(names)];
    fuzz::ScratchFolder& scratch = fuzz::ScratchFolder::instance();
    const ProgramFolder folder(scratch.reset());
    scratch.write(QStringLiteral("savefiles/") + name, fuzz::InputBytes(data + 1, size - 1));

    const StoredChoices choices(folder);
    const auto checkRange = [](std::optional<int> value, int max) {
        if (value && (*value < 0 || *value > max)) {
            __builtin_trap();  // a stored choice outside its list
        }
    };
    checkRange(choices.portNumber(), StoredChoices::kMaxPortNumber);
    checkRange(choices.baudIndex(), StoredChoices::kMaxBaudIndex);
    checkRange(choices.sendMode(), StoredChoices::kMaxSendMode);
    checkRange(choices.targetChoice(), StoredChoices::kMaxTargetChoice);
    (void)choices.targetChoiceBeyondOptions();
    for (int mode : {2, 3}) {
        (void)LoadStaticParams(folder, mode);
        (void)StaticParamsOfMode(folder, mode);
    }
    (void)DefaultQrContent(folder);
    (void)LoadTextSetting(folder, name);
    (void)ReadTextLines(folder.savefile(name));
    return 0;
}
