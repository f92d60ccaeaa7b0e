// The one check of the recognisers without a locale (e-mail, handle, web
// address, coordinates), through the English chain on a US device:
//
//   const char* const kTexts[] = {"mail «jane@exa|mple.com» now", "mail jane@|x now"};
//   expectGenericEntities(kTexts, "email", &recognizeEmail);
//
// A line with a marked span must come back as an entity of that type over
// exactly the span, with no language and no value. A line without one must
// answer something else, and the recogniser alone must answer nothing.
#pragma once

#include <cstddef>

#include "Entity.h"
#include "Token.h"

namespace orvik {

void expectGenericEntities(const char* const* lines, size_t count, const char* type,
                           Entity* (*recognizer)(Token*));

template <size_t N>
void expectGenericEntities(const char* const (&lines)[N], const char* type,
                           Entity* (*recognizer)(Token*)) {
  expectGenericEntities(lines, N, type, recognizer);
}

}  // namespace orvik
