#pragma once
#include <stdexcept>

namespace engine {

// Thrown inside the skeleton readers when the file does not say what they
// need; caught at the load call and turned into its one log line.
class SkeletonFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
