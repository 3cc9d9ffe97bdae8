// Root of every simulated object: a run-unique id counted from 0. Ids are never saved and read
// back; saved references between objects use other keys.
#pragma once

namespace bb {

class Object {
public:
    Object();
    // A copy is a new object and draws a new id.
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    virtual int getID() const { return id; }

protected:
    int id; // unique within this run
};

// Destroys and frees the object when the pointer is not null.
template <typename T>
void sDelete(T* object) {
    delete object;
}

} // namespace bb
