#include "engine/ReadParams.h"

#include <cmath>

#include "engine/NumberServices.h"
#include "engine/Table.h"

namespace {

// Stores the field's value rounded to the table's precision; a value it cannot hold is refused
// and never stored, so a later non-numeric text cannot leave an infinity behind.
template <typename Real>
Result readField(const std::string& text, const char* caption, Real& parameter) {
    if (!isNumeric(text))
        return Result::success();
    const auto value = static_cast<Real>(numericValue(text));
    if (std::isinf(value))
        return Result::failure(std::string("The ") + caption + " is out of range");
    parameter = value;
    return Result::success();
}

}  // namespace

template <typename Real>
Result readParams(const SideFields& fields, BasicParamSet<Real>& params) {
    if (Result r = readField(fields.startAngle, "Start Angle", params.startAngle); !r.ok)
        return r;
    if (Result r = readField(fields.endAngle, "End Angle", params.endAngle); !r.ok)
        return r;
    if (Result r = readField(fields.count, "# of Values", params.count); !r.ok)
        return r;
    if (params.count < 1)
        return Result::failure("The # of Values is lower than 1");
    // Compared as read, since a single rounds 16777217 to 16777216.
    if (params.count > maxCount ||
        (isNumeric(fields.count) && numericValue(fields.count) > maxCount))
        return Result::failure("The # of Values is greater than 16777216");
    if (Result r = readField(fields.minValue, "Min Value", params.minValue); !r.ok)
        return r;
    if (Result r = readField(fields.maxValue, "Max Value", params.maxValue); !r.ok)
        return r;
    if (params.minValue >= params.maxValue) {
        return Result::failure("The Min Value is greater than or equal to the Max Value");
    }
    return Result::success();
}

template Result readParams(const SideFields&, ParamSet&);
template Result readParams(const SideFields&, DoubleParamSet&);
