// Shutdown: the main window's unload handler saves the settings of this run.
#include <QApplication>
#include <QCloseEvent>
#include <QTimer>

#include "app/form1.h"
#include "app/panels/caption_editor_panel.h"
#include "app/panels/character_download_panel.h"
#include "app/saved_controls.h"
#include "captions/mode_texts.h"
#include "operator/operator.h"
#include "settings/file_names.h"
#include "settings/save_result.h"
#include "settings/settings_files.h"
#include "settings/stored_choices.h"

namespace zimu::app {

void Form1::runShutdown() {
    if (shutdownDone_) {
        return;
    }
    shutdownDone_ = true;
    countdownTimer_->stop();
    // A window closed before its start-up has loaded the settings (a termination
    // signal during the splash) has nothing of this run to keep: what is stored stays.
    if (loaded_) {
        saveSettings();
    }

    // Every other window of the program.
    if (form2_) {
        form2_->hide();
        form2_->deleteLater();
        form2_.clear();
    }
}

void Form1::saveSettings() {
    // A folder that cannot be made fails the writes below, which are what is reported.
    static_cast<void>(folder_.ensureSavefiles());
    SaveResult saved;

    // Static picture and static character settings.
    const QString pictureSettingsFile = folder_.savefile(files::kPictureSettingsFile);
    saved.note(WriteTextLines(pictureSettingsFile, SavedValues(pictureSettings())),
               pictureSettingsFile);
    const QString captionSettings = folder_.savefile(files::kStaticCaptionControlsFile);
    saved.note(
        WriteTextLines(captionSettings, SavedValues(captionEditor_->staticCaptionSettings())),
        captionSettings);

    // Send mode.
    const StoredChoices stored(folder_);
    saved.note(stored.storeSendMode(sendMode()), stored.sendModeFile());

    // The caption texts sent during the run, with the static captions' parameters.
    saved.add(SaveModeTexts(folder_, captionEditor_->modeTexts()));

    // The static text box.
    const QString pictureText = folder_.savefile(files::kPictureTextFile);
    saved.note(WriteText(pictureText, characterPanel_->captionText()), pictureText);

    // One box for every file that could not be written, before the window goes.
    if (!saved.ok()) {
        op_->message(UnsavedFilesMessage(saved.unsavedFiles), UnsavedFilesTitle(),
                     Operator::Icon::Error);
    }
}

void Form1::closeEvent(QCloseEvent* event) {
    if (busy_) {
        // A device operation is under way: it ends first (its time-outs are
        // short), then the window closes and saves as usual.
        if (!closeWhenIdle_) {
            // Said once, so that the operator knows the click was heard.
            op_->showBusyNotice(QStringLiteral("正在进行的操作结束后，窗口将关闭…"));
        }
        closeWhenIdle_ = true;
        event->ignore();
        return;
    }
    runShutdown();
    event->accept();
}

}  // namespace zimu::app
