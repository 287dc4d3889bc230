// Shutdown: the main window's unload handler saves the settings of this run.
#include <QApplication>
#include <QCloseEvent>
#include <QTimer>

#include "app/form1.h"
#include "app/panels/caption_editor_panel.h"
#include "app/panels/character_download_panel.h"
#include "app/saved_controls.h"
#include "captions/mode_texts.h"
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
    folder_.ensureSavefiles();

    // Static picture and static character settings.
    writeTextLines(folder_.savefile(QStringLiteral("jz_pic_cs.txt")),
                   savedValues(pictureSettings()));
    writeTextLines(folder_.savefile(QStringLiteral("jz_char_cs.txt")),
                   savedValues(captionEditor_->staticCaptionSettings()));

    // Send mode.
    StoredChoices(folder_).storeSendMode(sendMode());

    // The caption texts sent during the run, with the static captions' parameters.
    SaveModeTexts(folder_, captionEditor_->modeTexts());

    // The static text box.
    writeText(folder_.savefile(QStringLiteral("pic_char.txt")), characterPanel_->captionText());
}

void Form1::closeEvent(QCloseEvent* event) {
    if (busy_) {
        // A device operation is under way: it ends first (its time-outs are
        // short), then the window closes and saves as usual.
        closeWhenIdle_ = true;
        event->ignore();
        return;
    }
    runShutdown();
    event->accept();
}

}  // namespace zimu::app
