/*
 * Shows the resolution's warning whenever there is one, even when a target is found, and then
 * shows the refusal when none is found; the optional target is returned unchanged.
 */
#include "operations/resolve_targets.h"

#include "operator/operator.h"

namespace zimu {

std::optional<ResolvedTarget> ResolveTargets(const TargetSet& targets, Operator& op) {
    TargetResolution resolution = ComputeTargetResolution(targets);
    if (!resolution.warning.isEmpty()) {
        op.message(resolution.warning, QString(), Operator::Icon::Warning);
    }
    if (!resolution.target) {
        op.message(resolution.refusal, resolution.refusalTitle, Operator::Icon::Error);
    }
    return resolution.target;
}

}  // namespace zimu
