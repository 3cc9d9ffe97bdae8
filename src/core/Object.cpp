#include "core/Object.h"

namespace bb {

namespace {
int nextObjectId = 0; // the process-wide id counter; never reset
} // namespace

Object::Object() : id(nextObjectId++) {}

Object::Object(const Object&) : id(nextObjectId++) {}

} // namespace bb
