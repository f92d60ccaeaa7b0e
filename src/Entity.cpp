#include "Entity.h"

#include "platform/ThreadSpare.h"

namespace orvik {

namespace {

void freeEntity(void* block) { ::operator delete(block); }
using SpareEntity = platform::ThreadSpare<freeEntity>;

}  // namespace

Entity::Entity(const oString& type, const oString& language)
    : type_(type), language_(language) {}

Entity::~Entity() = default;

TextEntity::TextEntity(const oString& type, const oString& language,
                       unsigned start, unsigned end)
    : Entity(type, language), start_(start), end_(end) {}

TextEntity::~TextEntity() = default;

void* TextEntity::operator new(size_t bytes) {
  if (bytes == sizeof(TextEntity)) {
    if (void* block = SpareEntity::take()) return block;
  }
  return ::operator new(bytes);
}

void* TextEntity::operator new(size_t bytes, const std::nothrow_t&) noexcept {
  try {
    return operator new(bytes);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void TextEntity::operator delete(void* block) {
  if (block != nullptr && !SpareEntity::keep(block)) freeEntity(block);
}

}  // namespace orvik
