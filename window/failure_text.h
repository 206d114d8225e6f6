#pragma once

#include "outcome.h"

#include <QString>

// What the user reads when a key could not act, in the user's language.
QString failureText(Failure failure);
