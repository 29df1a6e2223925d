/*
 * Passes the arguments, content::Game(), the standard streams and an allocation counter to
 * app::Main and returns its result.
 */
#include <iostream>

#include "diagnostics/AllocationCounter.h"
#include "app/Cli.h"
#include "content/Content.h"

int main(int argc, char** argv) {
    return app::Main(argc, argv, content::Game(), std::cin, std::cout, std::cerr,
                     &diagnostics::allocationCount);
}
