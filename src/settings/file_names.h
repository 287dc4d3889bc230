#pragma once

#include <QLatin1String>

namespace zimu::files {

// Every file of the program folder, spelled once: the name a missing file is created
// with (an existing one is found whatever its letter case). Constant expressions, so
// other files' constants may be made from them at any point of start-up.

// The program folder itself.
inline constexpr QLatin1String kAddressBookFile{"data.txt"};          // devices and descriptions
inline constexpr QLatin1String kQrPictureFile{"EWM.bmp"};             // the QR code picture
inline constexpr QLatin1String kWindowTitleFile{"SoFtwareName.TXT"};  // the window's caption
inline constexpr QLatin1String kProductionBackgroundFile{"1280X800.jpg"};  // under the read-back
inline constexpr QLatin1String kSavefilesFolder{"savefiles"};
inline constexpr QLatin1String kHelpFolder{"help"};
inline constexpr QLatin1String kProductionPictureFolder{"Mypic"};     // "Mypic/S<style>.jpg"
inline constexpr QLatin1String kProductionThumbnailFolder{"MypicX"};  // "MypicX/xS<style>.jpg"

// "savefiles": the operator's choices.
inline constexpr QLatin1String kPortChoiceFile{"COM.TXT"};
inline constexpr QLatin1String kBaudChoiceFile{"BTL.TXT"};
inline constexpr QLatin1String kTargetChoiceFile{"Gb_Dl_Dz.TXT"};
inline constexpr QLatin1String kSendModeFile{"end_fs_mode.txt"};
inline constexpr QLatin1String kQueueMarksFile{"Lv1Checked.TXT"};
inline constexpr QLatin1String kPortMapFile{"PORTS.TXT"};
inline constexpr QLatin1String kQrContentFile{"EWM_NR.TXT"};  // also shipped with the program
// Kept for older versions of the program; its value is not used.
inline constexpr QLatin1String kKeyboardChoiceFile{"KjSelect.txt"};
// The folder "下载字库" last chose a library file from.
inline constexpr QLatin1String kFontDownloadFolderFile{"Xzzk_Dir.TXT"};

// "savefiles": the caption texts of the send modes 0-3 and of the picture modes.
inline constexpr QLatin1String kScrollLargeTextFile{"Fszk_Gdd.TXT"};
inline constexpr QLatin1String kScrollSmallTextFile{"Fszk_Gdx.TXT"};
inline constexpr QLatin1String kStaticLargeTextFile{"Fszk_jzd.TXT"};
inline constexpr QLatin1String kStaticSmallTextFile{"Fszk_jzx.TXT"};
inline constexpr QLatin1String kPictureTextFile{"pic_char.txt"};

// "savefiles": the panels' settings (the static caption's parameters as last sent; the
// picture panel's and the static caption panel's controls as the window closed).
inline constexpr QLatin1String kStaticLargeParamsFile{"jz_zkda_cs.txt"};
inline constexpr QLatin1String kStaticSmallParamsFile{"jz_zkxia_cs.txt"};
inline constexpr QLatin1String kPictureSettingsFile{"jz_pic_cs.txt"};
inline constexpr QLatin1String kStaticCaptionControlsFile{"jz_char_cs.txt"};

// "help": the help texts.
inline constexpr QLatin1String kAddressBookHelpFile{"edit_addr_readme.txt"};
inline constexpr QLatin1String kOtherFunctionsHelpFile{"other_readme.txt"};
inline constexpr QLatin1String kPictureTextHelpFile{"edit_jztw_readme.txt"};
inline constexpr QLatin1String kScrollCaptionHelpFile{"gd_nzzk_readme.txt"};
inline constexpr QLatin1String kStaticCaptionHelpFile{"jz_nzzk_readme.txt"};

}  // namespace zimu::files
