#pragma once

#include <string>

namespace qn::platform {

// The filter's name and version, such as "QN_DOX 1.0.0.0": ASCII, at most 31 characters.
std::u16string ApplicationName();

// Makes the system's object services available to the calling thread for as long as it lives.
class ComScope {
public:
    ComScope();
    ~ComScope();
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    // A thread that the host has set up in another way is left as it is.
    [[maybe_unused]] bool initialized_ = false;
};

}  // namespace qn::platform
