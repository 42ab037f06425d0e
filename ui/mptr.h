#pragma once

#include "platform/allegro.h"

// Owning handle of one library object: holds the pointer, hands it out, and
// leaves freeing it to the derived class that knows how.
template <typename T> class mptr_base {
  public:
    explicit mptr_base(T* pointer) : pointer(pointer) {}
    virtual ~mptr_base() {}
    virtual void release() = 0;

    T* get() const { return pointer; }
    T* operator->() const { return pointer; }

    mptr_base(const mptr_base&) = delete;
    mptr_base& operator=(const mptr_base&) = delete;

  protected:
    T* pointer;
};

// Owns one bitmap and destroys it when the handle goes.
class BITMAP_mptr : public mptr_base<BITMAP> {
  public:
    explicit BITMAP_mptr(BITMAP* bitmap) : mptr_base<BITMAP>(bitmap) {}
    ~BITMAP_mptr() override { release(); }

    void release() override {
        if (pointer) {
            destroy_bitmap(pointer);
        }
        pointer = nullptr;
    }
};
