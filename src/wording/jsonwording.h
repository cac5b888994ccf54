#pragma once

#include "interchange/programmingjson.h"

#include <QString>

// What qv540-cli encode says of a JSON description it refuses or reads with a warning, in
// English (the JSON format's own language): "42 is outside 0 to 9".
namespace JsonWording {

QString refusalText(const ProgrammingJson::Refusal &refusal);
// "channels[0].rx: 520.00000 lies outside the band 400-500MHz; kept as it is".
QString warningText(const ProgrammingJson::Warning &warning);

} // namespace JsonWording
