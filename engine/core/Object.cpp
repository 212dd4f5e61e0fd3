/*
 * Each object takes the next id and a life flag that its destructor clears.
 */
#include "engine/core/Object.h"

namespace engine {

namespace {
int g_nextId = 1;
}

Object::Object() : id_(g_nextId++), life_(std::make_shared<ObjectLife>()) {}

Object::~Object() { life_->alive = false; }

} // namespace engine
