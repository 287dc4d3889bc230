/*
 * Turns a read of the picture placement fields into a display-parameters send: a refused read
 * shows its refusal and stops, otherwise the placement, the look byte and the window's send mode
 * go to the window's targets.
 */
#include "app/panels/display_params_action.h"

#include "app/gui_thread_operator.h"
#include "app/panels/window_services.h"
#include "graphics/display_params.h"
#include "operator/operator.h"

namespace zimu::app {

void SendDisplayParamsFromPanel(WindowServices& window,
                                const FieldsRead<PicturePlacement>& placement, std::uint8_t look) {
    if (!placement.values) {
        placement.refusal->show(window.op());
        return;
    }
    DisplayParams params;
    params.placement = *placement.values;
    params.look = look;
    params.sendMode = window.sendMode();
    // The targets are read on the window's thread before the off-thread run.
    const TargetSet sendTo = window.targets();
    window.runOffThread([&] {
        // Shown as it ends: a refusal, the link's failure or "操作完成".
        static_cast<void>(SendDisplayParams(window.link(), window.deviceOp(), sendTo, params));
    });
}

}  // namespace zimu::app
