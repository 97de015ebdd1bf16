// Counts the heap allocations of the render test binary while a test asks it to (this binary
// replaces every form of the global operator new and delete), to show that a steady frame
// allocates nothing.
#pragma once

namespace test {

class AllocationCounter {
public:
    AllocationCounter();   // starts counting from zero
    ~AllocationCounter();  // stops
    long Count() const;
};

}  // namespace test
