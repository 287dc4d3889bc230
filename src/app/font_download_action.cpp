/*
 * Runs the font library download while a small dialog shows its progress. The hooks are called
 * from the worker thread, so each posts its widget update with QMetaObject::invokeMethod to the
 * thread of the dialog or bar. The dialog appears only once the first file is reported, and is
 * scheduled for deletion after runOffThread returns.
 */
#include "app/font_download_action.h"

#include <QDialog>
#include <QLabel>
#include <QMetaObject>
#include <QProgressBar>
#include <QVBoxLayout>

#include "app/gui_thread_operator.h"
#include "app/panels/window_services.h"
#include "app/widget_factory.h"
#include "fonttool/font_download.h"
#include "protocol/font_frames.h"
#include "settings/program_folder.h"

namespace zimu::app {

void RunFontDownload(WindowServices& window, QWidget* parent) {
    auto* progress = Named<QDialog>(QStringLiteral("fontDownloadProgress"), parent);
    progress->setWindowTitle(QStringLiteral("下载字库"));
    auto* label = Named<QLabel>(QStringLiteral("fontDownloadBlock"), progress);
    auto* bar = Named<QProgressBar>(QStringLiteral("fontDownloadBar"), progress);
    bar->setRange(0, kFontBlockCount);
    auto* layout = new QVBoxLayout(progress);
    layout->addWidget(label);
    layout->addWidget(bar);
    progress->resize(360, 90);

    FontDownloadHooks hooks;
    hooks.onFile = [progress](const QString& path) {
        QMetaObject::invokeMethod(progress, [progress, path] {
            progress->setWindowTitle(QStringLiteral("下载字库 ") + path);
            progress->show();
        });
    };
    hooks.onBlock = [label, bar](int block, int blocks) {
        // Counted from 1, as zimu-cli counts them: the last is "第 51 块，共 51 块".
        const int ordinal = block + 1;
        QMetaObject::invokeMethod(bar, [label, bar, ordinal, blocks] {
            label->setText(QStringLiteral("第 %1 块，共 %2 块").arg(ordinal).arg(blocks));
            bar->setValue(ordinal);
        });
    };
    // The lambda captures window and hooks by reference, so the work must be over before this
    // function returns and the dialog is deleted.
    window.runOffThread([&] {
        static_cast<void>(
            DownloadFontLibrary(window.link(), window.deviceOp(), window.folder(), hooks));
    });
    progress->deleteLater();
}

}  // namespace zimu::app
