#pragma once
// A shared library opened at its first use instead of by the loader before main: the video and
// download libraries pull in well over a hundred others, and start-up should not wait for
// them when the first picture needs none. Desktop only (the browser build has no such files).
#include <dlfcn.h>
#include <initializer_list>
#include <string>

namespace hp {

class SharedLibrary {
  public:
    /// Opens the first of `names` that loads. The library stays loaded until exit: what was
    /// taken from it may run on other threads until then.
    SharedLibrary(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            handle_ = dlopen(name, RTLD_NOW | RTLD_LOCAL);
            if (handle_) return;
            if (!error_.empty()) error_ += "; ";
            const char* why = dlerror();
            error_ += why ? why : name;
        }
    }
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    /// Why it did not open, or which function it lacks; empty when all is well.
    const std::string& error() const { return error_; }

    /// Points `fn` at the library's function `name`; false (with error()) when it has none.
    template <class F> bool take(F*& fn, const char* name) {
        fn = handle_ ? reinterpret_cast<F*>(dlsym(handle_, name)) : nullptr;
        if (!fn && handle_ && error_.empty()) error_ = std::string("no function ") + name + " in the library";
        return fn != nullptr;
    }

  private:
    void* handle_ = nullptr;
    std::string error_;
};

} // namespace hp
