// Prints the failure table for the documents built from it, one failure a
// line, in the engine's order: its name, a tab, the message in English.
#include "failure_text.h"

#include <iostream>

int main()
{
    for (Failure failure : allFailures())
        std::cout << failureName(failure) << '\t' << failureText(failure).toStdString() << '\n';
    return std::cout.flush() ? 0 : 1;
}
