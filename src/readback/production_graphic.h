#pragma once

#include <QImage>
#include <QString>

#include <functional>

#include "operations/operation_result.h"

namespace zimu {

class Operator;
class ProgramFolder;
class SerialLink;

struct ProductionGraphicRead {
    OperationResult status;
    int style = 0;
    int announcedLength = 0;       // w, the bitmap bytes the device said it sends (also
                                   // when a later wait failed); 0 before it said
    bool backgroundFound = false;  // "1280X800.jpg" was drawn on, not black
    QString picture;               // "Mypic/S<style>.jpg", written when done
    QString thumbnail;             // "MypicX/xS<style>.jpg"
};

// "读出生产图形": reads the on-screen graphic's style and box (0xE0), then the
// device's whole graphic bitmap (0xE9 with its 0x77 continuation), draws it over
// "1280X800.jpg" and writes Mypic/S<style>.jpg and MypicX/xS<style>.jpg (BMP
// data whatever the name says), fitted into 450 and 150 lines, at most 880 dots
// wide. Boxes with an empty title: "ok" at the end, "通信错误！" without a
// parameter answer, "通信错误1" / "通信错误0" / "通信错误8" for the three waits
// of the bitmap ("通信错误8" also for more bytes than announced, with or without
// the rest), "设备回复的生产图形长度为0，没有读出图形" (error icon) for a length of
// 0. After an error nothing is written.
// showLength hears w as soon as the device announced it; showDrawing gets the
// drawing (over the background, full size) before the files are written.
ProductionGraphicRead ReadProductionGraphic(
    SerialLink& link, Operator& op, const ProgramFolder& folder,
    const std::function<void(int length)>& showLength = {},
    const std::function<void(const QImage& drawing, int style)>& showDrawing = {});

// "设备回复的生产图形长度为0，没有读出图形"
QString ProductionEmptyMessage();

}  // namespace zimu
