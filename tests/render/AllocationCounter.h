// Counts the heap allocations of the render test binary while a test asks it to (this binary
// replaces the global operator new), to show that a steady frame allocates nothing.
#pragma once

namespace test {

class AllocationCounter {
public:
    AllocationCounter();   // starts counting from zero
    ~AllocationCounter();  // stops
    long Count() const;
};

}  // namespace test
