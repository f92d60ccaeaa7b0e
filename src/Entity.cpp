/*
 * Copies an entity's type and locale tag, and for text its span.
 */
#include "Entity.h"

namespace orvik {

Entity::Entity(const oString& type, const oString& language)
    : type_(type), language_(language) {}

Entity::~Entity() = default;

// Offsets are stored as given; Token::createEntity takes them from the run's first and last
// tokens.
TextEntity::TextEntity(const oString& type, const oString& language,
                       unsigned start, unsigned end)
    : Entity(type, language), start_(start), end_(end) {}

TextEntity::~TextEntity() = default;

}  // namespace orvik
