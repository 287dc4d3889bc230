#pragma once

#include <QList>
#include <QString>

#include "operations/operation_result.h"
#include "protocol/targets.h"

namespace zimu {

class Operator;
class SerialLink;

// What the delivery check found: the failed addresses as the window lists them
// ("A," for a device that reported an error, "A, " for one that stayed silent),
// and how the check ended: done (also when nothing was asked), refused for an
// empty queue, no answer when any target failed, port failed when it could not open.
struct DeliveryCheck {
    OperationResult status;
    QString failed;
};

// The title of the box that lists the failed addresses: "以下为没有发送成功的设备地址码".
QString DeliveryFailuresTitle();
// The addresses of such a list ("3, 7," gives 3 and 7), in its order.
QList<int> FailedAddressNumbers(const QString& failed);

// The delivery check after a targeted send. Nothing is sent when the verify option
// is off or broadcast is chosen. Otherwise every target (the one address, or each
// queued address in order) is asked with 0xD2. A non-empty list of failures is
// shown in a box titled "以下为没有发送成功的设备地址码". A port that fails to open
// is reported by the link; every target then counts as silent, so the failure is
// never mistaken for a delivery.
DeliveryCheck TestOK(SerialLink& link, Operator& op, const TargetSet& targets);

}  // namespace zimu
