// Shutdown: the main window's unload handler saves the settings of this run.
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QTextEdit>
#include <QTimer>

#include "app/form1.h"
#include "app/saved_controls.h"
#include "settings/settings_files.h"

namespace zimu::app {

void Form1::runShutdown() {
    if (shutdownDone_) {
        return;
    }
    shutdownDone_ = true;
    Timer4->stop();
    folder_.ensureSavefiles();

    // 1. Static picture and static character settings.
    writeTextLines(folder_.savefile(QStringLiteral("jz_pic_cs.txt")),
                   savedValues(pictureSettingControls(*this)));
    writeTextLines(folder_.savefile(QStringLiteral("jz_char_cs.txt")),
                   savedValues(staticCaptionControls(*this)));

    // 2. Send mode.
    writeText(folder_.savefile(QStringLiteral("end_fs_mode.txt")), QString::number(sendMode()));

    // 3. The caption texts sent during the run are saved here once the caption
    //    senders are part of the program (nothing is sent from this window yet).

    // 4. The static text box.
    writeText(folder_.savefile(QStringLiteral("pic_char.txt")), RichTextBox4->toPlainText());

    // 6. Every other window of the program.
    if (form2_) {
        form2_->hide();
        form2_->deleteLater();
        form2_.clear();
    }
}

void Form1::closeEvent(QCloseEvent* event) {
    runShutdown();
    event->accept();
}

}  // namespace zimu::app
