#pragma once

#include <optional>

#include "protocol/targets.h"

namespace zimu {

class Operator;

// ComputeTargetResolution with its warning (the skipped rows) and its refusal shown through op.
std::optional<ResolvedTarget> ResolveTargets(const TargetSet& targets, Operator& op);

}  // namespace zimu
