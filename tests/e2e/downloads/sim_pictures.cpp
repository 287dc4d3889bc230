#include "sim_pictures.h"

#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>

namespace zimu::test {

QJsonObject simDeviceState(const SimProcess& sim, int id) {
    const QJsonObject state = QJsonDocument::fromJson(sim.state().toUtf8()).object();
    for (const QJsonValue& device : state.value(QStringLiteral("devices")).toArray()) {
        if (device.toObject().value(QStringLiteral("id")).toInt() == id) {
            return device.toObject();
        }
    }
    return {};
}

QJsonObject waitForDeviceState(const SimProcess& sim, int id,
                               const std::function<bool(const QJsonObject&)>& check,
                               int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    QJsonObject device = simDeviceState(sim, id);
    while (!check(device) && timer.elapsed() < timeoutMs) {
        QThread::msleep(20);
        device = simDeviceState(sim, id);
    }
    return device;
}

QList<QJsonObject> simEntries(const SimProcess& sim, const QString& event, int command) {
    const QString code =
        QStringLiteral("0x") + QStringLiteral("%1").arg(command, 2, 16, QLatin1Char('0')).toUpper();
    QList<QJsonObject> entries;
    for (const QString& line : sim.logLines()) {
        const QJsonObject entry = QJsonDocument::fromJson(line.toUtf8()).object();
        if (entry.value(QStringLiteral("event")).toString() != event) {
            continue;
        }
        if (command >= 0 && entry.value(QStringLiteral("command")).toString() != code) {
            continue;
        }
        entries.append(entry);
    }
    return entries;
}

QJsonObject shownGraphic(const QJsonObject& device) {
    return device.value(QStringLiteral("shows"))
        .toObject()
        .value(QStringLiteral("static_graphic"))
        .toObject();
}

QString shownPng(const QJsonObject& device) {
    return shownGraphic(device).value(QStringLiteral("png")).toString();
}

int dotsDiffering(const QString& pngPath, const DotMatrix& dots) {
    const QImage image(pngPath);
    if (image.isNull() || image.width() != dots.columns || image.height() != dots.rows) {
        return -1;
    }
    int differing = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool ink = qGray(image.pixel(x, y)) < 128;
            if (ink != dots.dotAt(x, y)) {
                ++differing;
            }
        }
    }
    return differing;
}

}  // namespace zimu::test
