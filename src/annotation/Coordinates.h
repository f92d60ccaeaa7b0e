// Latitude and longitude pairs.
#pragma once

namespace orvik {

class Entity;
class Token;

// A new "coordinates" entity (no language) over every token of the pair
// around touched, or null. Accepted forms:
//   40°26′46″N 79°58′56″W        (also with a comma between the halves)
//   40°26'46"N 79°58'56"W        (ASCII minute and second marks)
//   40° 26' 46.2" N 79° 58' 56.1" W
//   48.85, 2.35   -48.85,-2.35   (signed decimals, both with a fraction)
// Compass letters and words are case-sensitive ("north" is not one); signs
// are ASCII only.
Entity* recognizeCoordinates(Token* touched);

}  // namespace orvik
