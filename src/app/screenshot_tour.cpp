/*
 * Drives the main window through a fixed list of shots and saves one PNG for each. Each Shot's
 * prepare opens a mode, dialog or panel. RunShot then waits kSettleMs, grabs the subject widget
 * and starts the next shot from that timer, so the shots run one at a time on the event loop. A
 * modal box blocks inside prepare, so prepare arms a timer beforehand that saves and closes the
 * box from within the box's own event loop. After the last shot the window closes, and the program
 * exits with 1 if any subject picture failed to save.
 */
#include "app/screenshot_tour.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "app/form1.h"
#include "app/form2.h"
#include "app/screen_preview_window.h"
#include "settings/file_names.h"
#include "settings/file_replacement.h"

namespace zimu::app {

namespace {

// Wait after each step before its picture is taken or its box is answered.
constexpr int kSettleMs = 300;

// subject is called only after the wait, so it can look up a widget that prepare has just opened.
struct Shot {
    QString file;
    std::function<void()> prepare;
    // Empty when prepare saves its picture itself (a modal dialog, while it is up).
    std::function<QWidget*()> subject;
};

bool SavePicture(QWidget* subject, const QString& path) {
    QByteArray png;
    QBuffer buffer(&png);
    // A picture counts as written only when the widget is non-null, its grab encodes as PNG and
    // ReplaceFile returns false. In every other case the path is printed and false is returned.
    if (subject != nullptr && buffer.open(QIODevice::WriteOnly) &&
        subject->grab().save(&buffer, "PNG") && !ReplaceFile(path, png)) {
        return true;
    }
    std::fprintf(stderr, "zimu: cannot write %s\n", qPrintable(path));
    return false;
}

void RunShot(std::shared_ptr<std::vector<Shot>> shots, std::size_t index, Form1* window,
             QString folder, bool ok) {
    // Past the last shot, ok is false if any subject picture failed, which gives exit code 1.
    // Pictures saved inside prepare do not count.
    if (index == shots->size()) {
        window->close();
        QCoreApplication::exit(ok ? 0 : 1);
        return;
    }
    const Shot& shot = shots->at(index);
    shot.prepare();
    // shots is a shared_ptr captured by value, so the list outlives TakeScreenshots. Each step
    // schedules the next one from this callback instead of looping, which lets events run in
    // between.
    QTimer::singleShot(kSettleMs, window, [=] {
        const Shot& taken = shots->at(index);
        const bool saved =
            !taken.subject || SavePicture(taken.subject(), QDir(folder).filePath(taken.file));
        RunShot(shots, index + 1, window, folder, ok && saved);
    });
}

}  // namespace

void TakeScreenshots(Form1& window, const QString& folder) {
    // mkpath also creates any missing parent folders; if it fails, that shows later as failed
    // writes.
    QDir().mkpath(folder);
    auto shots = std::make_shared<std::vector<Shot>>();
    Form1* w = &window;
    auto mainWindow = [w]() -> QWidget* { return w; };
    auto dialog = [w]() -> QWidget* { return w->form2Window(); };
    // Closing the previous dialog first makes form2Window return the one that the next shot opens.
    auto closeDialog = [w] {
        if (w->form2Window() != nullptr) {
            w->form2Window()->close();
        }
    };
    shots->push_back({QStringLiteral("main.png"), [] {}, mainWindow});
    for (int mode = 0; mode < 7; ++mode) {
        shots->push_back(
            {QStringLiteral("mode-%1.png").arg(mode),
             [w, mode, folder] {
                 // A box the mode opens is saved as well, then answered.
                 QTimer::singleShot(kSettleMs, w, [mode, folder] {
                     if (QWidget* box = QApplication::activeModalWidget()) {
                         SavePicture(box, QDir(folder).filePath(
                                              QStringLiteral("mode-%1-box.png").arg(mode)));
                         box->close();
                     }
                 });
                 w->selectSendMode(mode);
                 if (mode == 6) {
                     // The QR code of the stored content, as it would be sent.
                     if (auto* preview =
                             w->findChild<QPushButton*>(QStringLiteral("qrPreviewButton"))) {
                         preview->click();
                     }
                 }
             },
             mainWindow});
    }
    shots->push_back(
        {QStringLiteral("dialog-write-address.png"), [w] { w->openWriteAddressDialog(); }, dialog});
    shots->push_back({QStringLiteral("dialog-factory-options.png"),
                      [w, closeDialog] {
                          closeDialog();
                          w->openFactoryOptionsDialog();
                      },
                      dialog});
    shots->push_back({QStringLiteral("dialog-help.png"),
                      [w, closeDialog] {
                          closeDialog();
                          w->showHelpWindow(files::kOtherFunctionsHelpFile,
                                            QStringLiteral("其他功能"));
                      },
                      dialog});
    // The two panels that open below the editor: the address book from the menu,
    // then the other-functions panel in its place.
    shots->push_back({QStringLiteral("address-book.png"),
                      [w, closeDialog] {
                          closeDialog();
                          w->selectSendMode(5);
                          w->showAddressBook();
                      },
                      mainWindow});
    shots->push_back({QStringLiteral("other-functions.png"),
                      [w] {
                          if (auto* toggle =
                                  w->findChild<QAction*>(QStringLiteral("actionOtherFunctions"))) {
                              toggle->trigger();
                          }
                      },
                      mainWindow});
    // The font-library tool, opened the way the operator opens it: from the menu.
    shots->push_back(
        {QStringLiteral("form3.png"),
         [w, closeDialog] {
             closeDialog();
             if (auto* open = w->findChild<QAction*>(QStringLiteral("actionFontTool"))) {
                 open->trigger();
             }
         },
         [w]() -> QWidget* { return w->findChild<QWidget*>(QStringLiteral("Form3")); }});
    // "预览": the screen the QR code of the stored content would make, before sending.
    shots->push_back({QStringLiteral("screen-preview.png"),
                      [w] {
                          if (auto* form3 = w->findChild<QWidget*>(QStringLiteral("Form3"))) {
                              form3->close();
                          }
                          // Mode 6 opens its note; it is answered here.
                          QTimer::singleShot(kSettleMs, w, [] {
                              if (QWidget* box = QApplication::activeModalWidget()) {
                                  box->close();
                              }
                          });
                          w->selectSendMode(6);
                          if (auto* open =
                                  w->findChild<QAction*>(QStringLiteral("actionScreenPreview"))) {
                              open->trigger();
                          }
                      },
                      [w]() -> QWidget* { return w->screenPreview(); }});
    // The picture file dialog of "台标图片下载", saved while it is up, then cancelled.
    shots->push_back(
        {QStringLiteral("dialog-picture-file.png"),
         [w, folder] {
             if (w->screenPreview() != nullptr) {
                 w->screenPreview()->close();
             }
             // Armed before the click, whose file dialog is modal. Whether this save succeeds does
             // not affect the exit code.
             QTimer::singleShot(kSettleMs, w, [folder] {
                 if (QWidget* dialog = QApplication::activeModalWidget()) {
                     SavePicture(dialog,
                                 QDir(folder).filePath(QStringLiteral("dialog-picture-file.png")));
                     dialog->close();
                 }
             });
             if (auto* logo = w->findChild<QPushButton*>(QStringLiteral("Command1_0"))) {
                 logo->click();
             }
         },
         {}});
    // The first shot also waits kSettleMs, which gives the window time after start-up.
    QTimer::singleShot(kSettleMs, w, [shots, w, folder] { RunShot(shots, 0, w, folder, true); });
}

}  // namespace zimu::app
