#pragma once

#include <QString>

#include "protocol/graphic_params.h"

namespace zimu {

// The "读出图形参数" report: the geometry lines of the style (styles 0-20 half
// width and height, 21-31 radius, 32-34 angle and radius, none from 35 on), then
// the colour and the data-overlay line, joined by CR LF.
QString GraphicParamsReport(const GraphicParams& params);

}  // namespace zimu
